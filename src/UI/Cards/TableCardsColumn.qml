pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Cards
import Velmora.Design

/// A card for each table of the turn.
Item {
    id: root

    required property TableCardsModel model

    implicitHeight: column.implicitHeight

    Column {
        id: column
        spacing: DS.Space.sm

        Repeater {
            model: root.model.tables

            InteractiveMarkdownTableView {
                required property TableCardModel modelData

                width: root.width
                table: modelData
            }
        }
    }
}
