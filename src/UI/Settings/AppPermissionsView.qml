pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

FormPage {
    id: root

    required property AppPermissionsModel model
    property bool isHubExpanded: true

    component Part: PagePart { page: root }

    partFrames: 3
    objectName: "app-permissions-page"

    FormSection {
        title: "File Downloads, Organization & Deletion Policy"

        FormRow {
            title: "File Download & Delete Policy"

            Picker {
                objectName: "file-permission-mode-picker"
                Layout.minimumWidth: 200
                options: root.model.filePolicies
                value: root.model.filePolicy
                Accessible.name: "File Download & Delete Policy"
                onPicked: policy => root.model.filePolicy = policy
            }
        }
        RowLayout {
            id: policy

            readonly property var detail: root.model.policyDetail

            objectName: "file-permission-mode-detail"
            Layout.fillWidth: true
            spacing: DS.Space.xs

            SymbolIcon {
                name: policy.detail.symbol
                size: 12
                weight: Font.DemiBold
                color: policy.detail.isCautious ? DS.Color.orange : DS.Color.green
            }
            TextLabel {
                Layout.fillWidth: true
                text: policy.detail.explanation
                font: DS.Typo.caption
                color: DS.Color.secondary
                wraps: true
            }
            TextLabel {
                text: policy.detail.badge
                font: DS.mono(10, Font.DemiBold)
                color: DS.Color.accent
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: DS.Space.sm
            spacing: DS.Space.xs

            TextLabel {
                text: "App Access Grid"
                font: DS.Typo.headline
            }
            TextLabel {
                objectName: "permissions-count"
                Layout.fillWidth: true
                text: root.model.countText
                font: DS.mono(11)
                color: DS.Color.secondary
            }
            BulkButton {
                text: "Enable All"
                onClicked: root.model.enableAll()
            }
            BulkButton {
                text: "Disable All"
                onClicked: root.model.disableAll()
            }
        }
        Surface {
            Layout.fillWidth: true
            implicitHeight: grid.implicitHeight + 2 * DS.Space.sm
            radius: DS.Radius.tile
            color: DS.Color.content

            GridLayout {
                id: grid
                anchors.fill: parent
                anchors.margins: DS.Space.sm
                columns: 3
                columnSpacing: DS.Space.xs
                rowSpacing: DS.Space.xs

                Repeater {
                    model: root.model.coreApps

                    PermissionBentoTile {
                        required property var modelData

                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 10
                        app: modelData
                        onSwitched: allowed => root.model.setAllowed(modelData.bundleID, allowed)
                    }
                }
            }
        }
    }

    Part { frame: 1; view: Qt.resolvedUrl("PermissionsListSection.qml") }
    Part { frame: 2; view: Qt.resolvedUrl("PermissionsHubSection.qml") }
}
