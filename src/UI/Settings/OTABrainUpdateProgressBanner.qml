import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// Where an update of the brains' weights stands.
Rectangle {
    id: root

    property string text
    /// From 0 to 1, or below 0 for none.
    property real fraction: -1

    objectName: "ota-brain-update-progress-banner"
    implicitHeight: column.implicitHeight + 12
    radius: DS.Radius.row
    color: DS.alpha(DS.Color.accent, 0.08)
    border.width: 0.5
    border.color: DS.alpha(DS.Color.accent, 0.32)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 6
        anchors.leftMargin: DS.Space.xs
        anchors.rightMargin: DS.Space.xs
        spacing: 6

        SymbolLabel {
            Layout.fillWidth: true
            symbol: "arrow.triangle.2.circlepath.circle.fill"
            symbolColor: DS.Color.accent
            symbolSize: 12
            text: root.text
            font: DS.mono(11, Font.Medium)
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.fraction >= 0
            implicitHeight: 6
            radius: 3
            color: DS.alpha(DS.Color.primary, 0.1)

            Rectangle {
                height: parent.height
                width: Math.max(6, parent.width * root.fraction)
                radius: 3
                color: DS.Color.accent
            }
        }
    }
}
