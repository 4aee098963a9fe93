import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A box to tick, before its `text`. It shows `isOn` and only asks for a change.
Toggle {
    id: root

    radius: 4
    contentItem: RowLayout {
        spacing: DS.Space.xs

        Surface {
            implicitWidth: 16
            implicitHeight: 16
            radius: 4
            color: root.isOn ? root.tint : DS.Color.field
            border.color: root.isOn ? root.tint : DS.Color.tertiary

            SymbolIcon {
                anchors.centerIn: parent
                visible: root.isOn
                name: "checkmark"
                size: 11
                weight: Font.Bold
                color: "white"
            }
        }
        TextLabel {
            Layout.fillWidth: true
            visible: root.text !== ""
            text: root.text
            font: root.font
            wraps: true
        }
    }
}
