pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// The photos that were found, four to a row. It takes the keyboard when a tile is clicked.
ColumnLayout {
    id: root

    required property PhotoGridModel model

    objectName: "photo-grid"
    spacing: 6
    activeFocusOnTab: true
    Keys.onSpacePressed: model.preview()

    RowLayout {
        SymbolLabel {
            Layout.fillWidth: true
            symbol: "photo.on.rectangle.angled"
            text: tiles.count + " Photos Found via Spotlight"
            font: DS.Typo.sectionHeader
            color: DS.Color.secondary
        }
        TextLabel {
            text: "Click or press Space for QuickLook"
            font: DS.mono(10, Font.Normal)
            color: root.activeFocus ? DS.Color.secondary : DS.Color.tertiary
        }
    }
    Item {
        id: area

        Layout.fillWidth: true
        implicitHeight: Math.max(0, Math.ceil(tiles.count / 4) * 100 - 8)

        Grid {
            columns: 4
            spacing: 8

            Repeater {
                id: tiles
                model: root.model.tiles

                PhotoThumbnailTile {
                    required property int index
                    required property var modelData

                    objectName: "photo-tile-" + index
                    width: (area.width - 3 * 8) / 4
                    height: 92
                    hit: modelData
                    thumbnail: root.model.thumbnail(index)
                    isSelected: index === root.model.selectedIndex
                    onSelected: {
                        root.forceActiveFocus()
                        root.model.select(index)
                    }
                    onRevealed: root.model.reveal(index)
                }
            }
        }
    }
}
