import QtQuick
import QtQuick.Layouts
import Velmora.Apps
import Velmora.Design

/// A core app in the list, with its switch.
RowLayout {
    id: root

    /// The app's `bundleID`, `name`, `subtitle`, `isInstalled` and `isAllowed`.
    required property var app

    signal switched(bool allowed)

    objectName: "list-row-" + app.bundleID
    spacing: DS.Space.sm
    Layout.fillWidth: true
    Layout.topMargin: 2
    Layout.bottomMargin: 2

    GenuineAppIconView {
        id: icon
        bundleID: root.app.bundleID
        size: 28
    }
    ColumnLayout {
        spacing: 1
        Layout.fillWidth: true

        RowLayout {
            spacing: 6

            TextLabel {
                text: root.app.name
                font: DS.font(13, Font.Medium)
            }
            TextLabel {
                visible: !root.app.isInstalled
                text: "Not installed"
                font: DS.mono(10)
                color: DS.Color.tertiary
            }
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.app.subtitle
            font: DS.Typo.caption
            color: DS.Color.secondary
        }
    }
    Toggle {
        objectName: "list-toggle-" + root.app.bundleID
        Layout.leftMargin: DS.Space.xs
        isSmall: true
        isOn: root.app.isAllowed
        Accessible.name: root.app.name
        onSwitched: on => root.switched(on)
    }
}
