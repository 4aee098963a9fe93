import QtQuick
import Velmora.Design

/// The small button of the table, chart and 3D cards.
PressableButton {
    id: root

    property string symbol
    property color color: DS.Color.primary
    property color fill: DS.alpha(DS.Color.primary, 0.06)

    implicitHeight: 20
    horizontalPadding: 7
    radius: 5
    font: DS.mono(10, Font.Medium)

    contentItem: SymbolLabel {
        symbol: root.symbol
        text: root.text
        font: root.font
        color: root.color
        spacing: 4
    }
    background: Rectangle {
        radius: root.radius
        color: root.hovered ? Qt.tint(root.fill, DS.alpha(DS.Color.primary, 0.05)) : root.fill
    }
}
