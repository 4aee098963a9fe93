pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A titled group of rows with a line between each two. Any item can be a row.
ColumnLayout {
    id: root

    default property alias content: rows.data
    property string title
    property string footer

    function isShown(row: Item): bool {
        return row.visible && row.height > 0
    }
    function hasShownRowBefore(index: int): bool {
        for (let i = 0; i < index; ++i) {
            if (isShown(rows.children[i]))
                return true
        }
        return false
    }

    spacing: 6
    Layout.fillWidth: true
    Layout.fillHeight: false
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    TextLabel {
        Layout.fillWidth: true
        Layout.leftMargin: DS.Space.sm
        visible: root.title !== ""
        text: root.title
        font: DS.Typo.headline
    }
    Surface {
        id: frame
        Layout.fillWidth: true
        implicitWidth: rows.implicitWidth + 2 * rows.x
        implicitHeight: rows.implicitHeight + 2 * rows.y
        radius: DS.Radius.tile
        color: DS.Color.content
        onImplicitHeightChanged: DS.repairLayoutsAround(this)

        ColumnLayout {
            id: rows
            x: DS.Space.sm
            y: 10
            width: frame.width - 2 * x
            spacing: 2 * y + 1
        }
        Repeater {
            model: rows.children.length

            Divider {
                required property int index
                readonly property Item row: rows.children[index] ?? null

                x: rows.x
                y: row ? Math.round(row.y) - 1 : 0
                width: rows.width
                // A line goes between two shown rows, never above the first one, whatever its top margin.
                visible: row !== null && root.isShown(row) && root.hasShownRowBefore(index)
            }
        }
    }
    TextLabel {
        Layout.fillWidth: true
        Layout.leftMargin: DS.Space.sm
        Layout.rightMargin: DS.Space.sm
        visible: root.footer !== ""
        text: root.footer
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
}
