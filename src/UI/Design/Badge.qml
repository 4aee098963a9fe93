import QtQuick
import Velmora.Design

/// A short text in a tinted capsule.
Rectangle {
    id: root

    property alias text: label.text
    property alias symbol: label.symbol
    property alias font: label.font
    property alias textColor: label.color
    property color tint: DS.Color.accent
    property real fillOpacity: 0.14
    property real horizontalPadding: 7
    property real verticalPadding: 2

    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    baselineOffset: label.y + label.baselineOffset
    radius: height / 2
    color: DS.alpha(tint, fillOpacity)

    SymbolLabel {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 2 * root.horizontalPadding)
        font: DS.font(10, Font.DemiBold)
        color: DS.isDark ? root.tint : Qt.darker(root.tint, 1.2)
    }
}
