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

        RowLayout {
            spacing: DS.Space.xs
            Layout.fillWidth: true

            TextLabel { text: root.modelData.displayName; font: DS.Typo.headline }
            Badge {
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
                objectName: "scorecard-verdict"
                visible: root.modelData.verdict !== ""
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
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                horizontalAlignment: Text.AlignRight
                text: root.modelData.latency
                font: DS.mono(11, Font.Medium)
                color: DS.Color.secondary
            }
        }
        Repeater {
            model: root.modelData.bars

            InstrumentsHorizontalBar { Layout.fillWidth: true }
        }
    }
}
