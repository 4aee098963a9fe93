import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A remembered question with the start of its answer.
PressableButton {
    id: root

    /// `{prompt, reply}`
    required property var modelData

    padding: 6
    hasPressEffect: false
    Layout.fillWidth: true
    Accessible.name: "Past conversation: " + modelData.prompt
    Accessible.description: modelData.reply + "\nRestores this question and answer in the Command Bar"

    contentItem: ColumnLayout {
        spacing: 2

        TextLabel {
            Layout.fillWidth: true
            text: root.modelData.prompt
            font: DS.font(11, Font.DemiBold)
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.modelData.reply
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
            maximumLineCount: 2
        }
    }
    background: Rectangle {
        radius: DS.Radius.pill
        color: DS.alpha(DS.Color.primary, root.hovered ? 0.09 : 0.05)
    }
}
