import QtQuick
import Velmora.Design

/// A symbol and a line of text; either may be empty.
Item {
    id: root

    property string symbol
    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property color symbolColor: color
    property real symbolSize: font.pixelSize
    property real spacing: Math.round(font.pixelSize * 0.4)

    implicitWidth: label.x + Math.ceil(label.implicitWidth)
    implicitHeight: Math.max(symbol ? icon.height : 0, text ? label.implicitHeight : 0)
    baselineOffset: label.y + label.baselineOffset

    SymbolIcon {
        id: icon
        anchors.verticalCenter: parent.verticalCenter
        visible: root.symbol !== ""
        name: root.symbol
        size: root.symbolSize
        weight: root.font.weight
        color: root.symbolColor
    }
    TextLabel {
        id: label
        anchors.verticalCenter: parent.verticalCenter
        x: root.symbol ? icon.width + (text ? root.spacing : 0) : 0
        width: root.width - x
        visible: text !== ""
    }
}
