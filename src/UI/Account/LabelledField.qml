import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A label above the controls that follow it.
ColumnLayout {
    property alias title: label.text
    property alias font: label.font
    property alias color: label.color

    spacing: DS.Space.xxs
    Layout.fillWidth: true
    Layout.fillHeight: false

    TextLabel {
        id: label
        Layout.fillWidth: true
        font: DS.font(12, Font.DemiBold)
    }
}
