import QtQuick
import Velmora.Design

/// A small capsule button beside a section's title, acting on all of its rows.
PushButton {
    id: root

    objectName: "permissions-" + text.toLowerCase().replace(/ /g, "-")
    kind: "plain"
    horizontalPadding: 9
    implicitHeight: 22
    font: DS.font(11, Font.Medium)
    radius: height / 2

    background: Rectangle {
        radius: root.radius
        color: DS.alpha(DS.Color.primary, root.down ? 0.12 : root.hovered ? 0.08 : 0.05)
        border.width: 0.5
        border.color: DS.alpha(DS.Color.primary, 0.12)
    }
}
