import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// The current weather of one place, on one line.
Surface {
    id: root

    required property WeatherStripModel model

    objectName: "weather-strip"
    implicitWidth: row.implicitWidth + 2 * DS.Space.sm
    implicitHeight: 44
    Layout.fillWidth: true
    Accessible.role: Accessible.StaticText
    Accessible.name: model.accessibleName

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: DS.Space.sm
        anchors.rightMargin: DS.Space.sm
        spacing: DS.Space.sm

        SymbolIcon {
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            name: root.model.symbolName
            size: 22
            weight: Font.Medium
            multicolor: true
        }
        TextLabel {
            text: root.model.temperature
            font: DS.font(20, Font.Medium)
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.rightMargin: DS.Space.xs
            spacing: 1

            TextLabel {
                Layout.fillWidth: true
                text: root.model.locationName
                font: DS.Typo.label
                Accessible.ignored: true
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.conditionLabel
                font: DS.Typo.caption
                color: DS.Color.secondary
                Accessible.ignored: true
            }
        }
        Badge {
            text: root.model.highAndLow
            font: DS.mono(11, Font.Medium)
            textColor: DS.Color.secondary
            tint: DS.Color.primary
            fillOpacity: 0.05
            horizontalPadding: DS.Space.xs
            verticalPadding: 4
            radius: DS.Radius.pill
        }
    }
}
