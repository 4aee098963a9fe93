pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// The folders of a website scaffold, and what the selected one is for.
CardFrame {
    id: root

    required property ArchitectureInspectorModel model

    objectName: "architecture-inspector-card"

    RowLayout {
        spacing: DS.Space.xs

        SymbolIcon { name: "building.columns.fill"; size: 13; weight: Font.DemiBold; color: DS.Color.accent }
        TextLabel {
            Layout.fillWidth: true
            text: "Website Architecture Inspector · " + root.model.projectName
            font: DS.Typo.label
        }
        Spinner { visible: root.model.isBusy; size: 12 }
        CardChip {
            objectName: "scaffold-apply"
            visible: root.model.canApply
            isProminent: true
            symbol: "checkmark.circle.fill"
            text: "Apply Scaffold"
            font: DS.mono(10.5, Font.Medium)
            onClicked: root.model.apply()
        }
        CardChip {
            objectName: "scaffold-roadmap"
            symbol: "book.closed"
            text: "FOLDER_ROADMAP.md"
            font: DS.mono(10, Font.Medium)
            horizontalPadding: 7
            fillOpacity: 0.06
            onClicked: root.model.openRoadmap()
        }
    }
    CardNotice { text: root.model.failure }
    Flickable {
        id: chips

        Layout.fillWidth: true
        implicitHeight: 24
        contentWidth: chipRow.width
        clip: true
        interactive: contentWidth > width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        Row {
            id: chipRow
            spacing: 6

            Repeater {
                model: root.model.folderIDs

                CardChip {
                    required property string modelData

                    objectName: "scaffold-folder-" + modelData.slice(1)
                    height: 24
                    horizontalPadding: 9
                    isProminent: modelData === root.model.selectedFolderID
                    hasPressEffect: false
                    fillOpacity: 0.06
                    symbol: isProminent ? "folder.fill" : "folder"
                    symbolSize: 11
                    text: modelData
                    onClicked: {
                        root.model.selectFolder(modelData)
                        chips.contentX = Math.max(0, Math.min(x + (width - chips.width) / 2, chipRow.width - chips.width))
                    }
                }
            }
        }

        Behavior on contentX { Animate { motion: DS.spring(0.26, 0.85) } }
    }
    CardFrame {
        visible: root.model.folderIDs.length > 0
        padding: DS.Space.xs
        spacing: 6
        radius: DS.Radius.row

        RowLayout {
            spacing: DS.Space.xs

            TextLabel { text: root.model.title; font: DS.font(12, Font.DemiBold) }
            TextLabel {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                text: root.model.filesLine
                font: DS.mono(11, Font.Normal)
                color: DS.Color.secondary
                maximumLineCount: 1
            }
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.model.explanation
            font: DS.font(12, Font.Normal)
            color: DS.Color.secondary
            wraps: true
        }
        RowLayout {
            spacing: DS.Space.xs

            CardChip {
                objectName: "scaffold-open-folder"
                implicitHeight: 24
                horizontalPadding: 9
                symbol: "folder.badge.gearshape"
                symbolSize: 11
                text: "Open in Finder / Code Editor"
                font: DS.font(11, Font.Medium)
                onClicked: root.model.openFolder()
            }
            CardChip {
                objectName: "scaffold-inspect"
                Layout.maximumWidth: root.width / 2
                visible: root.model.firstFile !== ""
                implicitHeight: 24
                fillOpacity: 0
                color: DS.Color.secondary
                symbol: "doc.text.magnifyingglass"
                text: "Inspect " + root.model.firstFile
                onClicked: root.model.openFirstFile()
            }
        }
    }
}
