import QtQuick
import QtQuick.Layouts
import Velmora.Design

Rectangle {
    property bool vertical: false

    implicitWidth: 1
    implicitHeight: 1
    color: DS.Color.separator
    Layout.fillWidth: !vertical
    Layout.fillHeight: vertical
}
