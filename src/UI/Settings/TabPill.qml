import QtQuick
import Velmora.Design

/// A section's button in the navigation bar, and the look of the bar's other controls.
PressableButton {
    id: root

    property string symbol
    property bool isSelected: false

    hasPressEffect: false
    horizontalPadding: DS.Space.sm
    verticalPadding: 6
    radius: 7
    Accessible.role: Accessible.Button

    contentItem: SymbolLabel {
        text: root.text
        symbol: root.symbol
        font: DS.font(12, Font.DemiBold)
        symbolSize: 11
        spacing: 5
        color: root.isSelected ? "white" : DS.Color.primary
    }
    background: Rectangle {
        radius: root.radius
        color: root.isSelected ? DS.Color.accent
            : DS.alpha(DS.Color.primary, root.hovered ? 0.1 : 0.06)
        border.width: 0.5
        border.color: root.isSelected ? DS.Color.accent : DS.alpha(DS.Color.primary, 0.12)
    }
}
