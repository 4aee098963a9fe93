pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The "Your Data" page: what Velmora keeps on this computer, and the controls to change it.
FormPage {
    id: root

    required property DataDashboardModel model
    property bool isSecondBrainExpanded: true
    property bool isFileTrackerExpanded: true
    property bool isUniversalAppsHubExpanded: true

    /// Until a part's first frame is on screen, its long lists show only their first rows.
    component Part: PagePart { page: root }

    partFrames: 5
    objectName: "data-dashboard"

    FormSection {
        title: "AI Models & Unified Memory"

        DataRow {
            title: "Currently Selected Brain"
            ValueText { objectName: "data-selected-brain"; text: root.model.selectedBrain; isStrong: true }
        }
        DataRow {
            title: "Mac Unified Memory"
            ValueText { objectName: "data-unified-memory"; text: root.model.memory }
        }
        Repeater {
            model: root.model.brains

            RowLayout {
                id: brain

                required property var modelData

                spacing: DS.Space.xs
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true

                    RowLayout {
                        spacing: 6

                        TextLabel { text: brain.modelData.name; font: DS.Typo.bodyMedium }
                        TextLabel { text: brain.modelData.version; font: DS.mono(10, Font.Medium); color: DS.Color.secondary }
                    }
                    TextLabel {
                        Layout.fillWidth: true
                        text: brain.modelData.summary
                        font: DS.Typo.caption
                        color: DS.Color.secondary
                        wraps: true
                    }
                }
                Badge {
                    visible: brain.modelData.isSelected
                    text: "SELECTED"
                    font: DS.mono(10, Font.DemiBold)
                }
                PushButton {
                    objectName: "use-model-" + brain.modelData.tier
                    visible: !brain.modelData.isSelected
                    size: "small"
                    text: "Use Model"
                    Accessible.name: "Use " + brain.modelData.name
                    onClicked: root.model.useModel(brain.modelData.tier)
                }
            }
        }
    }
    Part { frame: 1; view: Qt.resolvedUrl("DataSecondBrainSection.qml") }
    Part { frame: 2; view: Qt.resolvedUrl("DataFileTrackerSection.qml") }
    Part { frame: 3; view: Qt.resolvedUrl("DataAppsSection.qml") }
    Part { frame: 4; view: Qt.resolvedUrl("DataRecordsSections.qml") }
}
