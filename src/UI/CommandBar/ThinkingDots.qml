import QtQuick
import Velmora.CommandBar
import Velmora.Design

Item {
    id: root

    implicitWidth: dots.implicitWidth
    implicitHeight: 12
    Accessible.role: Accessible.Indicator
    Accessible.name: "Thinking"
    Accessible.description: "In progress"

    PulsingDots {
        id: dots
        anchors.verticalCenter: parent.verticalCenter
        width: implicitWidth
        height: implicitHeight
        color: DS.Color.secondary
    }
}
