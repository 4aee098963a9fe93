pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Data
import Velmora.Design

/// The "Your Data" page: what Velmora keeps on this computer, and the controls to change it.
FormPage {
    id: root

    required property DataDashboardModel model
    property bool isSecondBrainExpanded: true
    property bool isFileTrackerExpanded: true
    property bool isUniversalAppsHubExpanded: true
    /// Until the first frame is on screen, the long lists show only their first rows.
    property bool isFirstFrame: true

    objectName: "data-dashboard"

    Connections {
        target: root.Window.window
        enabled: root.isFirstFrame
        function onFrameSwapped() { root.isFirstFrame = false }
    }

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
    FormSection {
        title: "On-Device Second Brain — Past Conversations & Local Profile on You"

        OnDeviceSecondBrainDashboardCard {
            model: root.model.secondBrainCard
            isStaged: root.isFirstFrame
            isExpanded: root.isSecondBrainExpanded
            onSwitched: expanded => root.isSecondBrainExpanded = expanded
        }
    }
    FormSection {
        title: "Autonomous File Organizer & Co-Pilot Activity Tracker"

        AutonomousFileOrganizerTrackerView {
            model: root.model.tracker
            isStaged: root.isFirstFrame
            isExpanded: root.isFileTrackerExpanded
            onSwitched: expanded => root.isFileTrackerExpanded = expanded
        }
    }
    FormSection {
        title: "Universal Mac App Connections & Searchable App Table"
        visible: root.model.appsHubView !== ""

        Loader {
            id: appsHub
            Layout.fillWidth: true
            active: root.model.appsHubView !== ""
            Component.onCompleted: if (active) setSource("qrc:/qt/qml/Velmora/" + root.model.appsHubView + ".qml", {
                model: root.model.appsHubModel,
                isExpanded: Qt.binding(() => root.isUniversalAppsHubExpanded)
            })
            // The page scrolls: a table that scrolled inside it would be a scroll in a scroll.
            onLoaded: if (item.hasOwnProperty("growsWithRows")) item.growsWithRows = true

            Connections {
                target: appsHub.item
                ignoreUnknownSignals: true

                function onSwitched(expanded: bool) {
                    root.isUniversalAppsHubExpanded = expanded
                }
            }
        }
    }
    FormSection {
        title: "Your Local Data, Saved Call Notes & Permissions"

        DataRow {
            title: "App Access Grid"
            ValueText { objectName: "data-app-access"; text: root.model.appAccess }
            PushButton {
                objectName: "manage-apps-button"
                size: "small"
                text: "Manage Apps…"
                onClicked: root.model.manageApps()
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            DataRow {
                title: "Saved Call & Task Notes"
                ValueText { objectName: "data-call-notes"; text: root.model.callNotes }
                PushButton {
                    objectName: "reveal-call-notes-button"
                    size: "small"
                    text: "Reveal in Finder"
                    onClicked: root.model.revealCallNotes()
                }
            }
            FailureNote { text: root.model.callNotesFailure }
        }
        DataRow {
            title: "Onboarding Sync Queue"
            ValueText { objectName: "data-setup-records"; text: root.model.setupRecords }
        }
    }
    FormSection {
        title: "Model Training & Latency Telemetry Scorecard"

        TextLabel {
            Layout.fillWidth: true
            visible: root.model.scorecards.length === 0
            text: "No evaluation tasks recorded yet. Run tool-calling, file-organization, or Mac-control tasks to populate live accuracy telemetry."
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
        Repeater {
            model: root.model.scorecards

            RowLayout {
                id: scorecard

                required property var modelData

                spacing: DS.Space.xs
                Layout.fillWidth: true

                ColumnLayout {
                    spacing: 2
                    Layout.fillWidth: true

                    TextLabel { Layout.fillWidth: true; text: scorecard.modelData.title; font: DS.Typo.bodyMedium }
                    TextLabel {
                        Layout.fillWidth: true
                        text: scorecard.modelData.rates
                        font: DS.Typo.caption
                        color: DS.Color.secondary
                    }
                }
                TextLabel {
                    text: scorecard.modelData.latency
                    font: DS.mono(11, Font.Medium)
                    color: DS.Color.secondary
                }
            }
        }
    }
}
