pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// A chart in any of its four kinds, with a chip for each label and perhaps the table that it was made of.
CardFrame {
    id: root

    required property ChartCardModel model

    objectName: "interactive-chart-studio-card"
    color: DS.alpha(DS.Color.primary, 0.045)
    Accessible.role: Accessible.Grouping
    Accessible.name: model.title

    RowLayout {
        spacing: 6

        SymbolIcon {
            name: root.model.kindSymbols[root.model.selectedKind]
            size: 12
            weight: Font.DemiBold
            color: DS.Color.accent
        }
        VisualHeading {
            title: root.model.title
            subtitle: root.model.subtitle
            badge: "INTERACTIVE GRAPH"
        }
        Row {
            spacing: 3

            Repeater {
                model: root.model.kinds

                VisualChip {
                    required property string modelData
                    readonly property bool isSelected: modelData === root.model.selectedKind

                    objectName: "chart-kind-" + modelData
                    horizontalPadding: 6
                    symbol: root.model.kindSymbols[modelData]
                    text: modelData
                    font: DS.mono(9.5, Font.DemiBold)
                    color: isSelected ? "white" : DS.Color.secondary
                    fill: isSelected ? DS.Color.accent : DS.alpha(DS.Color.primary, 0.06)
                    Accessible.role: Accessible.RadioButton
                    Accessible.checked: isSelected
                    onClicked: {
                        if (!isSelected && !DS.reducesMotion)
                            fadeIn.restart()
                        root.model.chooseKind(modelData)
                    }
                }
            }
        }
    }

    ChartView {
        objectName: "chart-plot"
        Layout.fillWidth: true
        Layout.topMargin: 2
        implicitHeight: 176
        model: root.model
        Accessible.role: Accessible.Chart
        Accessible.name: root.model.title

        Animate on opacity { id: fadeIn; running: false; from: 0.2; to: 1; motion: DS.Motion.snappy }
    }

    RowLayout {
        spacing: 6

        ListArea {
            id: chips
            Layout.fillWidth: true
            implicitHeight: 18
            orientation: ListView.Horizontal
            spacing: 4
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.labels

            delegate: VisualChip {
                required property int index
                required property string modelData
                readonly property bool isSelected: index === root.model.selectedIndex

                objectName: "chart-label-" + modelData
                implicitHeight: 18
                horizontalPadding: 6
                radius: 4
                text: modelData
                font: DS.mono(9.5, isSelected ? Font.DemiBold : Font.Normal)
                color: isSelected ? DS.Color.accent : DS.Color.secondary
                fill: isSelected ? DS.alpha(DS.Color.accent, 0.14) : DS.alpha(DS.Color.primary, 0.05)
                onClicked: root.model.toggleLabel(modelData)
                onVisualFocusChanged: if (visualFocus) chips.positionViewAtIndex(index, ListView.Contain)
            }
        }
        TextLabel {
            objectName: "chart-readout"
            Layout.maximumWidth: root.width / 2
            visible: text !== ""
            text: root.model.readout
            font: DS.mono(10, Font.DemiBold)
            color: DS.Color.accent
        }
        PushButton {
            objectName: "chart-table-switch"
            visible: root.model.hasTable
            kind: "plain"
            text: root.model.table ? "Hide Table" : "Show Data Table"
            font: DS.mono(10, Font.Medium)
            textColor: DS.Color.secondary
            onClicked: root.model.toggleTable()
        }
    }

    Repeater {
        model: root.model.table ? [root.model.table] : []

        InteractiveMarkdownTableView {
            required property TableCardModel modelData

            table: modelData
        }
    }
}
