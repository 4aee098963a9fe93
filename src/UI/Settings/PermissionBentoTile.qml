import QtQuick
import QtQuick.Layouts
import Velmora.Apps
import Velmora.Design

/// A core app in the grid: a click anywhere on the tile allows or disallows it.
PressableButton {
    id: root

    /// The app's `bundleID`, `name`, `subtitle` and `isAllowed`.
    required property var app

    signal switched(bool allowed)

    objectName: "bento-tile-" + app.bundleID
    leftPadding: 10
    rightPadding: 10
    topPadding: 8
    bottomPadding: 8
    radius: DS.Radius.tile
    hasPressEffect: false
    Accessible.name: app.name + ", " + app.subtitle
    Accessible.description: app.isAllowed ? "Enabled" : "Disabled"
    Accessible.checkable: true
    Accessible.checked: app.isAllowed
    onClicked: switched(!app.isAllowed)

    contentItem: ColumnLayout {
        spacing: 6

        RowLayout {
            spacing: DS.Space.xs

            GenuineAppIconView {
                bundleID: root.app.bundleID
                size: 28
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.app.name
                font: DS.font(13, Font.Medium)
            }
            Toggle {
                objectName: "bento-toggle-" + root.app.bundleID
                isSmall: true
                isOn: root.app.isAllowed
                Accessible.name: root.app.name
                onSwitched: on => root.switched(on)
            }
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.app.subtitle
            font: DS.Typo.caption
            color: DS.Color.secondary
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.app.isAllowed ? DS.alpha(DS.Color.accent, 0.09) : DS.alpha(DS.Color.primary, root.hovered ? 0.08 : 0.05)
        border.width: root.app.isAllowed ? 0.75 : 0.5
        border.color: root.app.isAllowed ? DS.alpha(DS.Color.accent, 0.55) : DS.alpha(DS.Color.primary, 0.12)
    }
}
