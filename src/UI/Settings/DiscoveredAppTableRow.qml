import QtQuick
import QtQuick.Layouts
import Velmora.Apps
import Velmora.Design

/// One installed app in the table.
Rectangle {
    id: root

    required property string name
    required property string bundleID
    required property string category
    required property string summary
    required property bool isConnected
    required property bool isRunning

    signal switched(bool connected)
    signal lookInto
    signal control

    objectName: "app-row-" + bundleID
    implicitHeight: row.implicitHeight + 10
    radius: 8
    color: isConnected ? DS.alpha(DS.Color.accent, 0.08) : DS.alpha(DS.Color.primary, 0.03)
    border.width: 0.5
    border.color: isConnected ? DS.alpha(DS.Color.accent, 0.45) : DS.alpha(DS.Color.primary, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        GenuineAppIconView {
            bundleID: root.bundleID
            size: 24
        }
        ColumnLayout {
            spacing: 1
            Layout.fillWidth: true

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                TextLabel {
                    Layout.minimumWidth: Math.min(Math.ceil(implicitWidth), 60)
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.name
                    font: DS.font(12, Font.DemiBold)
                }
                Badge {
                    visible: root.category !== ""
                    text: root.category
                    font: DS.mono(9, Font.Medium)
                    textColor: DS.Color.secondary
                    tint: DS.Color.primary
                    fillOpacity: 0.05
                    radius: 4
                    horizontalPadding: 5
                    verticalPadding: 1
                }
                RowLayout {
                    objectName: "app-running-" + root.bundleID
                    visible: root.isRunning
                    spacing: 3

                    StatusDot {
                        implicitWidth: 5
                        implicitHeight: 5
                        color: DS.Color.green
                    }
                    TextLabel {
                        text: "RUNNING"
                        font: DS.mono(9, Font.DemiBold)
                        color: DS.Color.green
                    }
                }
                Item { Layout.fillWidth: true }
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.summary
                font: DS.font(10)
                color: DS.Color.secondary
            }
        }
        PushButton {
            objectName: "app-look-into-" + root.bundleID
            Layout.leftMargin: 6
            size: "mini"
            text: "Look Into"
            help: "Inspect running status and open windows of " + root.name
            onClicked: root.lookInto()
        }
        PushButton {
            objectName: "app-control-" + root.bundleID
            size: "mini"
            text: "Control"
            help: "Connect and bring " + root.name + " to the front for Velmora control"
            onClicked: root.control()
        }
        Toggle {
            objectName: "app-toggle-" + root.bundleID
            isSmall: true
            isOn: root.isConnected
            Accessible.name: "Connect " + root.name
            onSwitched: on => root.switched(on)
        }
    }
}
