pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// One of the two equal columns of the folder plan.
CardFrame {
    id: root

    property string title
    property string total
    property string footer
    /// `{text, extension}` for each row.
    property var rows: []
    property font rowFont
    property color rowColor

    Layout.preferredWidth: 1
    Layout.alignment: Qt.AlignTop
    padding: DS.Space.xs
    spacing: 5
    radius: DS.Radius.row

    RowLayout {
        TextLabel {
            Layout.fillWidth: true
            text: root.title
            font: DS.mono(10, Font.Medium)
            color: DS.Color.secondary
        }
        TextLabel { text: root.total; font: DS.mono(11, Font.Normal); color: DS.Color.tertiary }
    }
    Repeater {
        model: root.rows

        RowLayout {
            id: row

            required property var modelData

            spacing: 6

            FileTypeIcon { extension: row.modelData.extension }
            TextLabel {
                Layout.fillWidth: true
                text: row.modelData.text
                font: root.rowFont
                color: root.rowColor
                elide: Text.ElideMiddle
            }
        }
    }
    TextLabel {
        visible: text !== ""
        text: root.footer
        font: DS.mono(11, Font.Normal)
        color: DS.Color.tertiary
    }
}
