import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// One session of the coding agent, with what it waits for or last said.
Rectangle {
    id: root

    /// One of `LaptopCardModel.sessions`.
    required property var modelData
    readonly property color tint: DS.Color[modelData.tint]

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 8
    radius: 6
    color: DS.alpha(DS.Color.primary, 0.035)

    RowLayout {
        id: row
        x: 7
        y: 4
        width: root.width - 14
        spacing: 7

        StatusDot {
            color: root.tint
        }
        ColumnLayout {
            Layout.rightMargin: 4
            spacing: 1

            RowLayout {
                spacing: 5

                TextLabel {
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.modelData.title
                    font: DS.font(11.5, Font.Medium)
                }
                TextLabel {
                    Layout.fillWidth: true
                    Layout.minimumWidth: Math.ceil(implicitWidth)
                    text: root.modelData.steps
                    font: DS.mono(9.5, Font.Normal)
                    color: DS.Color.tertiary
                }
            }
            SymbolLabel {
                Layout.fillWidth: true
                visible: text !== ""
                symbol: root.modelData.isWarning ? "exclamationmark.triangle.fill" : ""
                symbolSize: 9.5
                text: root.modelData.detail
                font: DS.font(10.5, root.modelData.isWarning ? Font.Medium : Font.Normal)
                color: root.modelData.isWarning ? badge.textColor : DS.Color.secondary
            }
        }
        Badge {
            id: badge
            text: root.modelData.badge
            font: DS.mono(9, Font.DemiBold)
            tint: root.tint
            horizontalPadding: 6
            radius: 5
        }
    }
}
