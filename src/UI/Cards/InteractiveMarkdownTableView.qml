pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Cards
import Velmora.Design

/// A table to sort, copy and chart.
CardFrame {
    id: root

    required property TableCardModel table
    readonly property real columnSpacing: 4
    readonly property real cellPadding: 6
    readonly property real columnPitch: (width - 2 * padding + columnSpacing) / table.headers.length
    readonly property real columnWidth: Math.floor(columnPitch) - columnSpacing

    objectName: "interactive-markdown-table-card"
    padding: DS.Space.xs
    spacing: 6
    radius: 9
    color: DS.alpha(DS.Color.primary, 0.04)
    Accessible.role: Accessible.Table
    Accessible.name: table.title

    Binding { root.table.textWidth: root.columnWidth - 2 * root.cellPadding }

    // Whatever scrolls this card, it draws a frame.
    Connections {
        target: root.Window.window

        function onAfterAnimating() { root.table.scrollTo(rows.mapFromItem(null, 0, 0).y) }
    }

    RowLayout {
        spacing: 6

        SymbolLabel {
            Layout.fillWidth: true
            symbol: "tablecells.fill"
            symbolSize: 11
            symbolColor: DS.Color.accent
            spacing: 6
            text: root.table.title
            font: DS.Typo.label
        }
        VisualChip {
            objectName: "table-graph"
            visible: root.table.canPlot
            symbol: "chart.bar.xaxis"
            text: "Graph Table"
            font: DS.mono(10, Font.DemiBold)
            fill: DS.alpha(DS.Color.accent, 0.14)
            onClicked: root.table.plot()
        }
        VisualChip {
            objectName: "table-copy"
            symbol: root.table.copiedCSV ? "checkmark" : "doc.on.doc"
            text: root.table.copiedCSV ? "Copied CSV" : "Copy CSV"
            onClicked: root.table.copyCSV()
        }
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: 22

        Repeater {
            model: root.table.headers

            VisualChip {
                id: header

                required property int index
                required property string modelData
                readonly property bool sorts: index === root.table.sortColumnIndex

                objectName: "table-header-" + index
                x: Math.round(index * root.columnPitch)
                width: root.columnWidth
                height: 22
                leftPadding: root.cellPadding
                rightPadding: sorts ? 17 : root.cellPadding
                text: modelData
                help: implicitWidth > width ? text : ""
                font: DS.mono(10.5, Font.DemiBold)
                fill: DS.alpha(DS.Color.primary, 0.07)
                hasPressEffect: false
                Accessible.role: Accessible.ColumnHeader
                onClicked: root.table.sortBy(index)

                SymbolIcon {
                    x: header.leftPadding + Math.min(header.implicitContentWidth, header.availableWidth) + 3
                    anchors.verticalCenter: parent.verticalCenter
                    visible: header.sorts
                    name: root.table.sortAscending ? "chevron.up" : "chevron.down"
                    size: 8
                    weight: Font.Bold
                    color: DS.Color.accent
                }
            }
        }
    }

    Item {
        id: rows
        Layout.fillWidth: true
        implicitHeight: root.table.rowsHeight

        Repeater {
            model: root.table

            Rectangle {
                id: row

                required property list<string> cells
                required property real rowTop
                required property real rowHeight
                required property bool isShaded

                y: rowTop
                width: rows.width
                height: rowHeight
                radius: 5
                color: DS.alpha(DS.Color.primary, isShaded ? 0.035 : 0)
                Accessible.role: Accessible.Row

                Repeater {
                    model: root.table.headers.length

                    TextLabel {
                        required property int index

                        x: Math.round(index * root.columnPitch) + root.cellPadding
                        width: root.columnWidth - 2 * root.cellPadding
                        height: row.height
                        verticalAlignment: Text.AlignVCenter
                        text: row.cells[index] ?? ""
                        wraps: true
                        maximumLineCount: 2
                        font: index === 0 ? root.table.labelFont : root.table.valueFont
                        color: index === 0 ? DS.Color.primary : DS.Color.secondary
                    }
                }
            }
        }
    }
}
