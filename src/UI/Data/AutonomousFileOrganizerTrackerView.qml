pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The runs of the file organizer, what each moved, and the ways to run, undo and forget them.
Disclosure {
    id: root

    /// Shows only the first runs, for a page that is about to appear.
    property bool isStaged: false
    required property OrganizerTrackerModel model
    readonly property var runs: model.runs

    identifier: "autonomous-file-tracker-disclosure"
    Accessible.name: "Autonomous File & Folder Organization Tracker"

    header: [
        SymbolIcon { name: "folder.badge.gearshape"; size: 13; weight: Font.DemiBold; color: DS.Color.accent },
        TextLabel {
            Layout.fillWidth: true
            text: "Autonomous File & Folder Organization Tracker"
            font: DS.Typo.headline
        },
        Badge {
            objectName: "files-organized-badge"
            text: root.model.filesOrganized + " FILES ORGANIZED"
            font: DS.mono(10, Font.DemiBold)
        }
    ]

    Flow {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: DS.Space.xs

        TextLabel {
            objectName: "tracker-summary"
            height: 22
            verticalAlignment: Text.AlignVCenter
            rightPadding: DS.Space.xs
            text: root.model.summary
            font: DS.mono(11, Font.Medium)
            color: DS.Color.secondary
        }
        PushButton {
            objectName: "tracker-organize-downloads"
            size: "small"
            text: "Run Smart Organizer on Downloads"
            onClicked: root.model.organizeDownloads()
        }
        PushButton {
            objectName: "tracker-undo-last-move"
            size: "small"
            text: "Undo Last Move"
            onClicked: root.model.undoLastMove()
        }
        PushButton {
            objectName: "tracker-clear-history"
            visible: root.model.runCount > 0
            size: "small"
            text: "Clear History"
            onClicked: root.model.clearHistory()
        }
    }
    FailureNote { text: root.model.failure }
    TextLabel {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        visible: root.model.runCount === 0
        text: "No files organized yet. Ask Velmora to organize your Downloads/Documents or enable Always-On Co-Pilot."
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
    Repeater {
        model: root.isStaged ? root.runs.slice(0, 3) : root.runs

        AutonomousRunExpandableCard {
            id: run
            Layout.fillWidth: true
            items: run.modelData.isExpanded ? root.model.itemsOf(run.modelData.id) : []
            onExpansionRequested: (id, expanded) => root.model.setRunExpanded(id, expanded)
            onOpenFolder: path => root.model.openFolder(path)
            onRevealFile: (path, folder) => root.model.revealFile(path, folder)
        }
    }
}
