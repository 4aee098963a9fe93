import QtQuick
import QtQuick.Layouts
import Velmora.Apps
import Velmora.Design

/// One app that the assistant may drive: its icon and name, and a tick while it is allowed.
PressableButton {
    id: root

    required property string name
    required property string bundleID
    required property bool isSelected
    required property bool isInstalled

    objectName: "app-tile-" + bundleID
    implicitWidth: 148
    implicitHeight: 64
    radius: DS.Radius.tile
    Accessible.name: name
    Accessible.selectable: true
    Accessible.selected: isSelected
    Accessible.description: (isSelected ? "Allowed" : "Disabled") + (isInstalled ? "" : ", not installed")
        + ". Toggles whether Velmora is allowed to interact with " + name

    background: Rectangle {
        radius: DS.Radius.tile
        color: root.isSelected ? DS.alpha(DS.Color.accent, 0.1) : DS.alpha(DS.Color.primary, root.hovered ? 0.08 : 0.05)
        border.color: root.isSelected ? DS.alpha(DS.Color.accent, 0.55) : DS.alpha(DS.Color.primary, 0.12)
        border.width: root.isSelected ? 1 : 0.5
    }
    contentItem: RowLayout {
        spacing: DS.Space.xs

        GenuineAppIconView {
            id: icon
            bundleID: root.bundleID
            size: 32
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            TextLabel {
                Layout.fillWidth: true
                text: root.name
                font: DS.Typo.label
            }
            TextLabel {
                visible: !root.isInstalled
                text: "Not installed"
                font: DS.Typo.caption
                color: DS.Color.tertiary
            }
        }
    }
    leftPadding: DS.Space.sm
    rightPadding: DS.Space.sm

    // A white tick on an accent disc, whatever lies beneath.
    Item {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        implicitWidth: badge.implicitWidth
        implicitHeight: badge.implicitHeight
        opacity: root.isSelected ? 1 : 0
        scale: root.isSelected ? 1 : 0.6

        Behavior on opacity { Animate { motion: DS.Motion.snappy } }
        Behavior on scale { Animate { motion: DS.Motion.snappy } }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            radius: width / 2
            color: "white"
        }
        SymbolIcon {
            id: badge
            name: "checkmark.circle.fill"
            size: 13
            color: DS.Color.accent
        }
    }
}
