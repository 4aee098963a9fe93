import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// How much of one quota window is left.
RowLayout {
    id: root

    /// One of `LaptopCardModel.pools`.
    required property var modelData
    readonly property color tint: DS.Color[modelData.tint]

    spacing: 8

    TextLabel {
        Layout.preferredWidth: 210
        text: root.modelData.name
        font: DS.font(11, Font.Medium)
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 6
        radius: 3
        color: DS.alpha(DS.Color.primary, 0.1)

        Rectangle {
            visible: root.modelData.isKnown
            width: Math.max(4, root.modelData.level * parent.width)
            height: parent.height
            radius: 3
            color: root.tint
        }
    }
    TextLabel {
        Layout.preferredWidth: 78
        horizontalAlignment: Text.AlignRight
        text: root.modelData.remaining
        font: DS.mono(10.5, Font.DemiBold)
        color: DS.isDark ? root.tint : Qt.darker(root.tint, 1.35)
    }
    TextLabel {
        Layout.preferredWidth: 102
        horizontalAlignment: Text.AlignRight
        text: root.modelData.reset
        font: DS.mono(9.5, Font.Normal)
        color: DS.Color.tertiary
    }
}
