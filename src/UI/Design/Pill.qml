import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A row of small things in a frame of fixed height.
Surface {
    id: root

    default property alias content: row.data
    property alias spacing: row.spacing

    implicitWidth: row.implicitWidth + 2 * DS.Space.xs
    implicitHeight: 24
    radius: DS.Radius.pill

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: DS.Space.xs
        anchors.rightMargin: DS.Space.xs
        spacing: DS.Space.xxs
    }
}
