import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The machine's memory: what the system uses, what the selected brain needs, and what is left.
ColumnLayout {
    id: root

    required property BrainSettingsModel model
    readonly property color brainColor: model.isTight ? DS.Color.orange : DS.Color.accent

    component LegendDot: Row {
        property alias color: dot.color
        property alias text: label.text

        spacing: 5

        Rectangle { id: dot; anchors.verticalCenter: parent.verticalCenter; width: 6; height: 6; radius: 3 }
        TextLabel { id: label; font: DS.mono(11); color: DS.Color.secondary }
    }

    objectName: "unified-memory-bar"
    spacing: DS.Space.xs
    Layout.fillWidth: true
    Layout.topMargin: DS.Space.xxs
    Layout.bottomMargin: DS.Space.xxs
    Accessible.role: Accessible.Grouping
    Accessible.name: model.memoryTitle + ", " + model.systemLegend + ", " + model.brainLegend + ", "
        + model.availableLegend

    RowLayout {
        spacing: DS.Space.xs

        TextLabel {
            Layout.fillWidth: true
            text: root.model.memoryTitle
            font: DS.Typo.bodyMedium
        }
        TextLabel {
            objectName: "memory-brain-text"
            text: root.model.brainMemoryText
            font: DS.mono(11, Font.Medium)
            color: DS.Color.secondary
        }
    }
    Item {
        id: bar

        Layout.fillWidth: true
        implicitHeight: 8

        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: DS.alpha(DS.Color.primary, 0.07)
            clip: true

            Rectangle {
                id: system
                height: parent.height
                width: Math.max(6, bar.width * root.model.usedFraction)
                color: DS.alpha(DS.Color.primary, 0.28)

                Behavior on width { Animate { motion: DS.Motion.segment } }
            }
            Rectangle {
                objectName: "memory-brain-segment"
                visible: root.model.hasBrainSegment
                x: system.width + 1.5
                height: parent.height
                width: Math.max(8, bar.width * root.model.brainFraction)
                color: root.brainColor

                Behavior on width { Animate { motion: DS.Motion.segment } }
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "transparent"
            border.width: 0.5
            border.color: DS.alpha(DS.Color.primary, 0.12)
        }
    }
    Flow {
        Layout.fillWidth: true
        spacing: DS.Space.md

        LegendDot { color: DS.alpha(DS.Color.primary, 0.32); text: root.model.systemLegend }
        LegendDot { color: root.brainColor; text: root.model.brainLegend }
        LegendDot { color: DS.alpha(DS.Color.primary, 0.12); text: root.model.availableLegend }
    }
}
