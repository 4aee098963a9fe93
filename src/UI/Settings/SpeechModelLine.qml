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
    // A long failure wraps in its column, and leaves the row's title room for its words.
    Layout.maximumWidth: parent ? Math.round(parent.width * 0.68) : Infinity

    RowLayout {
        objectName: root.name + "-status"
        spacing: 6
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: root.accessibleName
        Accessible.description: root.row.description

        StatusDot {
            Layout.alignment: Qt.AlignTop | Qt.AlignLeft
            Layout.topMargin: 4
            color: root.toneColors[root.row.tone]
        }
        TextLabel {
            Layout.fillWidth: true
            text: root.row.description
            font: DS.mono(11)
            color: root.row.tone === "broken" ? DS.Color.orange : DS.Color.secondary
            wraps: true
            Accessible.ignored: true
        }
    }
    PushButton {
        objectName: root.name + "-action"
        visible: root.row.actionTitle !== ""
        size: "small"
        text: root.row.actionTitle
        Layout.alignment: Qt.AlignTop
        Accessible.name: root.row.actionTitle === "Cancel" ? "Cancel the download" : root.downloadName
        Accessible.description: root.downloadHint
        onClicked: root.row.act()
    }
}
