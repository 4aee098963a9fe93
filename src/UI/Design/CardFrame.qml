import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A padded column on a surface, as wide as its layout allows.
Surface {
    id: root

    default property alias content: column.data
    property real padding: DS.Space.sm
    property alias spacing: column.spacing

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: DS.Radius.tile
    color: DS.alpha(DS.Color.primary, 0.035)
    Layout.fillWidth: true
    onImplicitHeightChanged: DS.repairLayoutsAround(this)

    ColumnLayout {
        id: column
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: DS.Space.xs
    }
}
