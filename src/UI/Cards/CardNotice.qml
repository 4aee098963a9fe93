import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// What went wrong in a card's work. It takes no room without a text.
RowLayout {
    property alias text: label.text

    visible: text !== ""
    spacing: 6

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        name: "exclamationmark.triangle.fill"
        size: 11
        color: DS.Color.orange
    }
    TextLabel {
        id: label
        Layout.fillWidth: true
        font: DS.font(11, Font.Normal)
        color: DS.Color.secondary
        wraps: true
    }
}
