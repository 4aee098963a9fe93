import QtQuick
import QtQuick.Templates as T
import Velmora.Design

T.ScrollBar {
    id: root

    implicitWidth: 10
    implicitHeight: 10
    padding: 2
    minimumSize: 0.08
    hoverEnabled: true
    visible: size < 1 && policy !== T.ScrollBar.AlwaysOff

    contentItem: Rectangle {
        radius: 3
        color: DS.alpha(DS.Color.primary, root.pressed || root.hovered ? 0.45 : root.active ? 0.32 : 0.16)
    }
}
