pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// A folder before and after tidying, with the buttons that apply the plan and take it back.
CardFrame {
    id: root

    required property FileOrganizationModel model

    objectName: "file-organization-card"

    RowLayout {
        spacing: DS.Space.xs

        SymbolIcon { name: "folder.fill"; size: 14; color: DS.Color.blue }
        TextLabel {
            Layout.fillWidth: true
            text: "Smart Folder Organizer · " + root.model.folderName
            font: DS.Typo.label
        }
        Spinner { visible: root.model.isBusy; size: 12 }
        CardChip {
            objectName: "file-organization-undo"
            visible: root.model.canUndo
            symbol: "arrow.uturn.backward"
            text: "Undo Last Move"
            onClicked: root.model.undo()
        }
        Badge {
            implicitHeight: root.model.canApply ? 20 : 22
            text: root.model.canApply ? "PREVIEW" : root.model.moveCount > 0 ? "Organized" : "Clean"
            font: root.model.canApply ? DS.mono(9.5, Font.DemiBold) : DS.mono(11, Font.Medium)
            horizontalPadding: root.model.canApply ? 6 : 8
            radius: DS.Radius.pill
            tint: DS.Color.primary
            fillOpacity: 0.06
            textColor: DS.Color.secondary
        }
        CardChip {
            objectName: "file-organization-apply"
            visible: root.model.canApply
            isProminent: true
            symbol: "checkmark.circle.fill"
            text: "Apply (" + root.model.moveCount + ")"
            onClicked: root.model.apply()
        }
    }
    RowLayout {
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        visible: root.model.moveCount === 0
        spacing: DS.Space.xs

        SymbolIcon { name: "checkmark.seal"; size: 12; color: DS.Color.secondary }
        TextLabel {
            Layout.fillWidth: true
            text: root.model.summary
            font: DS.Typo.secondary
            color: DS.Color.secondary
            wraps: true
        }
    }
    CardNotice { text: root.model.moveCount > 0 ? root.model.notice : "" }
    RowLayout {
        visible: root.model.moveCount > 0
        spacing: DS.Space.xs

        FileTreeColumn {
            title: "BEFORE (UNSORTED)"
            total: root.model.fileCount + " items"
            rows: root.model.before
            rowFont: DS.font(12, Font.Normal)
            rowColor: DS.Color.secondary
            footer: root.model.fileCount > rows.length ? "+ " + (root.model.fileCount - rows.length) + " more files…" : ""
        }
        FileTreeColumn {
            title: "AFTER (STRUCTURED)"
            total: rows.length + " folders"
            rows: root.model.after
            rowFont: DS.mono(11, Font.Medium)
            rowColor: DS.Color.primary
        }
    }
    CardFrame {
        visible: insights.count > 0
        padding: DS.Space.xs
        spacing: 3
        radius: 7
        color: DS.alpha(DS.Color.accent, 0.06)
        border.width: 0

        SymbolLabel {
            symbol: "eye.fill"
            symbolColor: DS.Color.accent
            spacing: 5
            text: "DEEP CONTENT & PHOTO VISION INSPECTION"
            font: DS.mono(9.5, Font.DemiBold)
            color: DS.Color.secondary
        }
        Repeater {
            id: insights
            model: root.model.insights

            RowLayout {
                id: row

                required property var modelData

                spacing: 6

                TextLabel {
                    Layout.maximumWidth: root.width * 0.3
                    text: row.modelData.fileName
                    font: DS.mono(10.5, Font.DemiBold)
                }
                TextLabel { text: "·"; color: DS.Color.tertiary }
                TextLabel {
                    Layout.fillWidth: true
                    text: row.modelData.insight
                    font: DS.mono(10, Font.Normal)
                    color: DS.Color.secondary
                }
                TextLabel {
                    text: row.modelData.folder
                    font: DS.mono(9.5, Font.DemiBold)
                    color: DS.Color.accent
                }
            }
        }
    }
}
