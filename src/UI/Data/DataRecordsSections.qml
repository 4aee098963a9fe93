pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The saved data and the scorecards, on the "Your Data" page. Built after the page's first frames, so that no step of its build holds the main
/// thread for long.
ColumnLayout {
    id: section

    /// The "Your Data" page, whose model and expansion flags these sections use.
    required property DataDashboardView page

    spacing: 20

    FormSection {
        title: "Your Local Data, Saved Call Notes & Permissions"

        DataRow {
            title: "App Access Grid"
            ValueText { objectName: "data-app-access"; text: section.page.model.appAccess }
            PushButton {
                objectName: "manage-apps-button"
                size: "small"
                text: "Manage Apps…"
                onClicked: section.page.model.manageApps()
            }
        }
        ColumnLayout {
            spacing: 4
            Layout.fillWidth: true

            DataRow {
                title: "Saved Call & Task Notes"
                ValueText { objectName: "data-call-notes"; text: section.page.model.callNotes }
                PushButton {
                    objectName: "reveal-call-notes-button"
                    size: "small"
                    text: "Reveal in Finder"
                    onClicked: section.page.model.revealCallNotes()
                }
            }
            FailureNote { text: section.page.model.callNotesFailure }
        }
        DataRow {
            title: "Onboarding Sync Queue"
            ValueText { objectName: "data-setup-records"; text: section.page.model.setupRecords }
        }
    }
    FormSection {
        title: "Model Training & Latency Telemetry Scorecard"

        TextLabel {
            Layout.fillWidth: true
            visible: section.page.model.scorecards.length === 0
            text: "No evaluation tasks recorded yet. Run tool-calling, file-organization, or Mac-control tasks to populate live accuracy telemetry."
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
        Repeater {
            model: section.page.model.scorecards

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
