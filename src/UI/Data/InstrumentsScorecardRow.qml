pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// One model version's scorecard: its verdict against the target, its latency and three rates.
Surface {
    id: root

    required property var modelData

    implicitHeight: column.implicitHeight + 2 * DS.Space.xs
    color: DS.alpha(DS.Color.primary, 0.0325)
    border.color: DS.alpha(DS.Color.primary, 0.12)

    ColumnLayout {
        id: column
        x: DS.Space.xs
        y: DS.Space.xs
        width: parent.width - 2 * DS.Space.xs
        spacing: 6

        // The latency sits at the end of the title row, or under it where the row is too narrow for it.
        RowLayout {
            id: header

            readonly property bool latencyFits: name.implicitWidth + version.implicitWidth
                + (verdict.visible ? verdict.implicitWidth + spacing : 0) + latency.implicitWidth + 3 * spacing
                <= column.width

            spacing: DS.Space.xs
            Layout.fillWidth: true

            TextLabel { id: name; objectName: "scorecard-name"; text: root.modelData.displayName; font: DS.Typo.headline }
            Badge {
                id: version
                text: root.modelData.version
                font: DS.mono(11, Font.DemiBold)
                fillOpacity: 0.12
                horizontalPadding: 6
                verticalPadding: 1.5
                radius: DS.Radius.pill
                border.color: DS.alpha(DS.Color.accent, 0.35)
                border.width: 1
            }
            Badge {
                id: verdict
                objectName: "scorecard-verdict"
                visible: root.modelData.verdict !== ""
                // The row would keep the place of a badge that hides as the card is made, over the model's name.
                onVisibleChanged: DS.repairLayoutsAround(this)
                text: root.modelData.verdict
                tint: root.modelData.isBelowTarget ? DS.Color.orange : DS.Color.green
                font: DS.mono(10, Font.Medium)
                fillOpacity: 0.12
                horizontalPadding: 6
                verticalPadding: 1.5
                radius: DS.Radius.pill
            }
            Item { Layout.fillWidth: true }
            TextLabel {
                id: latency
                objectName: "scorecard-latency"
                visible: header.latencyFits
                text: root.modelData.latency
                font: DS.mono(11, Font.Medium)
                color: DS.Color.secondary
            }
        }
        TextLabel {
            Layout.fillWidth: true
            visible: !header.latencyFits
            horizontalAlignment: Text.AlignRight
            text: root.modelData.latency
            font: latency.font
            color: latency.color
            wraps: true
        }
        Repeater {
            model: root.modelData.bars

            InstrumentsHorizontalBar { Layout.fillWidth: true }
        }
    }
}
