import QtQuick
import Velmora.Design

/// The button for one number of stars.
PressableButton {
    id: root

    required property int stars
    required property int rating
    readonly property bool isSelected: stars === rating

    objectName: "beta-review-star-" + stars
    horizontalPadding: 10
    verticalPadding: 5
    radius: 7
    hasPressEffect: false
    Accessible.name: stars + " out of 5 stars"
    Accessible.description: "Sets your overall beta rating to " + stars + " stars"
    Accessible.selected: isSelected

    contentItem: SymbolLabel {
        symbol: root.stars <= root.rating ? "star.fill" : "star"
        symbolSize: 15
        symbolColor: root.stars <= root.rating ? DS.Color.yellow : DS.Color.secondary
        text: root.stars
        font: DS.mono(11, Font.DemiBold)
        color: root.isSelected ? DS.Color.primary : DS.Color.secondary
        spacing: 4
    }
    background: Surface {
        radius: root.radius
        color: root.isSelected ? DS.alpha(DS.Color.accent, 0.14) : DS.alpha(DS.Color.primary, 0.05)
        border.color: root.isSelected ? DS.alpha(DS.Color.accent, 0.55) : DS.Color.hairline
    }
}
