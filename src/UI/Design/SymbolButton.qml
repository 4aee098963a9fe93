import QtQuick
import Velmora.Design

/// A symbol to click. Its `help` is also its accessible name.
PressableButton {
    id: root

    property alias symbol: glyph.name
    property alias symbolSize: glyph.size
    property alias weight: glyph.weight
    property color color: DS.Color.secondary

    padding: DS.Space.xxs
    contentItem: SymbolIcon { id: glyph; size: 12; color: root.color }
    background: Rectangle {
        radius: root.radius
        color: DS.alpha(DS.Color.primary, root.hovered ? 0.07 : 0)
    }
}
