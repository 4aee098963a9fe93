import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// A speech model's line on the voice page: its status, and the button that gets it or cancels the download.
RowLayout {
    id: root

    required property string name
    required property SpeechModelRow row
    required property var toneColors
    required property string accessibleName
    required property string downloadName
    required property string downloadHint

    spacing: 8
    Layout.fillWidth: false

    RowLayout {
        objectName: root.name + "-status"
        spacing: 6
        Accessible.role: Accessible.StaticText
        Accessible.name: root.accessibleName
        Accessible.description: root.row.description

        StatusDot { color: root.toneColors[root.row.tone] }
        TextLabel {
            text: root.row.description
            font: DS.mono(11)
            color: DS.Color.secondary
            Accessible.ignored: true
        }
    }
    PushButton {
        objectName: root.name + "-action"
        visible: root.row.actionTitle !== ""
        size: "small"
        text: root.row.actionTitle
        Accessible.name: root.row.actionTitle === "Cancel" ? "Cancel the download" : root.downloadName
        Accessible.description: root.downloadHint
        onClicked: root.row.act()
    }
}
