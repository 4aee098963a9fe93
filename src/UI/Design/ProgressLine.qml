import QtQuick
import Velmora.Design

/// A bar filled to `value`, from 0 to 1.
Rectangle {
    id: root

    property real value: 0
    property color tint: DS.Color.accent

    implicitWidth: 120
    implicitHeight: 6
    radius: height / 2
    color: DS.Color.quaternary
    Accessible.role: Accessible.ProgressBar

    Rectangle {
        width: Math.max(height, Math.min(root.value, 1) * root.width)
        height: root.height
        radius: root.radius
        visible: root.value > 0
        color: root.tint
    }
}
