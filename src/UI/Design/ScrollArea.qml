import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Velmora.Design

/// A column that scrolls when it is taller than the area, and keeps the keyboard focus in sight.
Flickable {
    id: root

    default property alias content: column.data
    property real padding: 0
    property alias spacing: column.spacing
    readonly property Item focusedItem: Window.activeFocusItem

    function reveal(item: Item) {
        const top = item.mapToItem(contentItem, 0, 0).y - DS.Space.xs
        const bottom = top + item.height + 2 * DS.Space.xs
        if (bottom - top <= height)
            contentY = Math.max(0, Math.min(Math.max(contentY, bottom - height), top, contentHeight - height))
    }

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: contentHeight
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * padding
    clip: true
    pixelAligned: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    T.ScrollBar.vertical: ThinScrollBar {}
    onFocusedItemChanged: {
        let ancestor = focusedItem
        while (ancestor && ancestor !== column)
            ancestor = ancestor.parent
        if (ancestor)
            reveal(focusedItem)
    }

    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: DS.Space.xs
    }
}
