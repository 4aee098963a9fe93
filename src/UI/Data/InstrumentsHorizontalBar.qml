import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A rate on a gauge with a mark at the 90 % target. A rate that was never measured has no fill and reads "—".
RowLayout {
    id: root

    required property var modelData
    readonly property color tint: modelData.meetsTarget ? DS.Color.green : DS.Color.orange

    spacing: DS.Space.xs

    TextLabel {
        Layout.preferredWidth: 205
        text: root.modelData.label
        font: DS.Typo.caption
        color: DS.Color.secondary
    }
    Item {
        id: gauge
        objectName: "scorecard-gauge"
        Layout.fillWidth: true
        implicitHeight: 7

        Rectangle {
            width: gauge.width
            height: gauge.height
            radius: height / 2
            color: DS.alpha(DS.Color.primary, 0.08)
        }
        Rectangle {
            objectName: "scorecard-gauge-fill"
            visible: root.modelData.isMeasured
            width: Math.max(4, root.modelData.fraction * gauge.width)
            height: gauge.height
            radius: height / 2
            color: DS.alpha(root.tint, 0.85)
        }
        Rectangle {
            x: 0.9 * gauge.width
            width: 1
            height: gauge.height
            color: DS.alpha(DS.Color.primary, 0.35)
        }
    }
    TextLabel {
        Layout.preferredWidth: 48
        horizontalAlignment: Text.AlignRight
        text: root.modelData.text
        font: DS.mono(11, Font.Medium)
        color: !root.modelData.isMeasured ? DS.Color.secondary
            : root.modelData.meetsTarget ? DS.Color.primary : DS.Color.orange
    }
}
