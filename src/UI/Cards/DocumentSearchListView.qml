pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// The documents that were found. A click reveals one in the file manager.
ColumnLayout {
    id: root

    required property DocumentListModel model

    objectName: "document-list"
    spacing: 5

    Repeater {
        model: root.model.rows

        PressableButton {
            id: row

            required property int index
            required property var modelData

            objectName: "document-row-" + index
            Layout.fillWidth: true
            horizontalPadding: 8
            verticalPadding: 6
            radius: DS.Radius.row
            hasPressEffect: false
            text: modelData.fileName
            onClicked: root.model.reveal(index)

            background: Surface { color: DS.alpha(DS.Color.primary, row.hovered ? 0.08 : 0.04) }
            contentItem: RowLayout {
                spacing: 8

                FileTypeIcon { extension: row.modelData.extension; side: 18 }
                ColumnLayout {
                    spacing: 1

                    RowLayout {
                        spacing: 6

                        TextLabel {
                            Layout.maximumWidth: root.width * 0.65
                            text: row.text
                            font: DS.font(12, Font.Medium)
                        }
                        TextLabel {
                            Layout.fillWidth: true
                            text: row.modelData.folder
                            font: DS.mono(11, Font.Normal)
                            color: DS.Color.tertiary
                        }
                    }
                    TextLabel {
                        Layout.fillWidth: true
                        text: row.modelData.snippet
                        font: DS.font(11, Font.Normal)
                        color: DS.Color.secondary
                    }
                }
                SymbolIcon { name: "arrow.up.forward.square"; size: 11; color: DS.Color.tertiary }
            }
        }
    }
}
