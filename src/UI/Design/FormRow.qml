import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A title, with a line of explanation under it, and then the row's controls.
RowLayout {
    id: root

    property string title
    property string subtitle

    spacing: DS.Space.xs
    Layout.fillWidth: true
    Layout.fillHeight: false

    ColumnLayout {
        spacing: 2
        Layout.rightMargin: DS.Space.xs
        Layout.preferredWidth: 0

        TextLabel {
            Layout.fillWidth: true
            text: root.title
            wraps: true
        }
        TextLabel {
            Layout.fillWidth: true
            visible: root.subtitle !== ""
            text: root.subtitle
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
    }
}
