pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Onboarding

/// Step four: which of the core apps the assistant may drive. None at all is a fine answer.
ColumnLayout {
    id: root

    required property OnboardingViewModel model
    readonly property OnboardingModel wizard: model.model

    spacing: DS.Space.md

    Item { Layout.fillHeight: true }
    CardHeader {
        section: "App Access"
        title: "Choose what Velmora can use"
        subtitle: "Stored only on this Mac. Change them any time."
    }
    Grid {
        Layout.alignment: Qt.AlignHCenter
        columns: 3
        columnSpacing: DS.Space.xs
        rowSpacing: DS.Space.xs

        Repeater {
            model: root.model.apps

            AppTile {
                required property var modelData

                name: modelData.name
                bundleID: modelData.bundleID
                isInstalled: modelData.isInstalled
                isSelected: root.wizard.selectedApps.includes(modelData.bundleID)
                onClicked: root.wizard.toggle(modelData.bundleID)
            }
        }
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: DS.Space.xs

        TextLabel {
            text: root.model.appCountText
            font: DS.mono(11)
            color: DS.Color.tertiary
            Accessible.name: root.model.appCountText.replace("selected", "apps selected")
        }
        PushButton {
            objectName: "onboarding-select-all-apps"
            kind: "link"
            text: root.model.selectsAll ? "Select All" : "Clear"
            font: DS.Typo.secondary
            Accessible.name: root.model.selectsAll ? "Select all apps" : "Clear all selected apps"
            Accessible.description: "Toggles access for all listed macOS applications"
            onClicked: root.wizard.selectAllOrClear()
        }
    }
    Item { Layout.fillHeight: true }
}
