import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A labelled row of the data page: its title on the left, then its value and controls, which end on the right.
RowLayout {
    id: root

    property string title

    spacing: DS.Space.sm
    Layout.fillWidth: true

    TextLabel { text: root.title }
    Item { Layout.fillWidth: true }
}
