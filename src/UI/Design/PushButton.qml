import QtQuick
import Velmora.Design

PressableButton {
    id: root

    /// "bordered", "prominent", "tinted", "plain" or "link".
    property string kind: "bordered"
    /// "mini", "small", "regular" or "large".
    property string size: "regular"
    property string symbol
    property bool isDestructive: false
    property color tint: isDestructive ? DS.Color.red : DS.Color.accent
    property color textColor: kind === "prominent" ? "white"
        : kind === "link" || kind === "tinted" || isDestructive ? tint : DS.Color.primary

    readonly property bool hasBezel: kind !== "plain" && kind !== "link"
    readonly property var metrics: ({
        mini: { height: 18, font: 10, padding: 7 },
        small: { height: 22, font: 11, padding: 9 },
        regular: { height: 26, font: 13, padding: 12 },
        large: { height: 32, font: 13, padding: 16 }
    })[size]

    horizontalPadding: hasBezel ? metrics.padding : 0
    font: DS.font(metrics.font, kind === "prominent" || kind === "tinted" ? Font.Medium : Font.Normal)
    radius: size === "large" ? DS.Radius.row : DS.Radius.pill

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        SymbolLabel {
            id: label
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: root.text
            symbol: root.symbol
            font: root.font
            color: root.textColor
            opacity: !root.hasBezel && root.hovered ? 0.75 : 1
        }
    }
    background: Surface {
        readonly property real shade: root.down ? 0.12 : root.hovered ? 0.05 : 0

        implicitHeight: root.hasBezel ? root.metrics.height : 0
        visible: root.hasBezel
        radius: root.radius
        color: root.kind === "tinted" ? DS.alpha(root.tint, 0.14 + shade)
            : Qt.tint(root.kind === "prominent" ? root.tint : DS.Color.control, DS.alpha(DS.Color.primary, shade))
        border.color: root.kind === "bordered" ? DS.alpha(DS.Color.primary, 0.18) : color
    }
}
