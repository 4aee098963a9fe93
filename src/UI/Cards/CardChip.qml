import QtQuick
import Velmora.Design

/// A card's small button: a symbol and a text on a faint fill, or on the accent colour when it is prominent.
PressableButton {
    id: root

    property string symbol
    property real symbolSize: 10
    property bool isProminent: false
    property real fillOpacity: 0.08
    property color color: isProminent ? "white" : DS.Color.primary

    implicitHeight: 22
    horizontalPadding: 8
    font: DS.mono(11, Font.Medium)
    hasPressEffect: isProminent

    contentItem: SymbolLabel {
        symbol: root.symbol
        symbolSize: root.symbolSize
        text: root.text
        font: root.font
        color: root.color
    }
    background: Surface {
        radius: DS.Radius.pill
        color: root.isProminent ? DS.Color.accent
                                : DS.alpha(DS.Color.primary, root.fillOpacity + (root.hovered ? 0.05 : 0))
        border.color: root.isProminent || root.fillOpacity === 0 ? "transparent" : DS.Color.hairline
    }
}
