import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A labelled row of the data page: its title on the left, its value and controls on the right.
RowLayout {
    id: root

    default property alias content: trailing.data
    property string title

    spacing: DS.Space.sm
    Layout.fillWidth: true

    TextLabel {
        id: label
        text: root.title
    }
    Item { Layout.fillWidth: true }
    RowLayout {
        id: trailing
        Layout.maximumWidth: Math.max(0, root.width - label.implicitWidth - 2 * root.spacing)
        spacing: DS.Space.xs
    }
}
