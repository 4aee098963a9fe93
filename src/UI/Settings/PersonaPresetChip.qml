import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A persona preset: its symbol, title and a line about it. Pressing it applies it.
PressableButton {
    id: root

    /// The preset's `id`, `title`, `subtitle` and `symbol`.
    required property var preset
    property bool isActive: false

    objectName: "voice-preset-" + preset.id
    leftPadding: 10
    rightPadding: 10
    topPadding: 7
    bottomPadding: 7
    radius: 8
    Accessible.name: preset.title + " voice preset"
    Accessible.checkable: true
    Accessible.checked: isActive

    contentItem: ColumnLayout {
        spacing: 3

        SymbolLabel {
            symbol: root.preset.symbol
            symbolColor: root.isActive ? DS.Color.accent : DS.Color.secondary
            spacing: 5
            text: root.preset.title
            font: DS.font(11.5, Font.DemiBold)
        }
        TextLabel {
            text: root.preset.subtitle
            font: DS.mono(9.5)
            color: DS.Color.secondary
        }
    }
    background: Rectangle {
        radius: root.radius
        color: root.isActive ? DS.alpha(DS.Color.accent, 0.14) : DS.alpha(DS.Color.primary, root.hovered ? 0.08 : 0.05)
        border.width: 0.5
        border.color: root.isActive ? DS.alpha(DS.Color.accent, 0.55) : DS.alpha(DS.Color.primary, 0.12)
    }
}
