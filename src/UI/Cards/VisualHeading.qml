import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// The title, badge and subtitle of the chart and 3D cards. It takes the room that its row has left.
ColumnLayout {
    property alias title: titleLabel.text
    property alias subtitle: subtitleLabel.text
    property alias badge: badgeLabel.text
    property alias badgeTint: badgeLabel.tint

    Layout.fillWidth: true
    spacing: 1

    RowLayout {
        spacing: 6

        TextLabel {
            id: titleLabel
            Layout.fillWidth: true
            Layout.maximumWidth: Math.ceil(implicitWidth)
            font: DS.Typo.label
        }
        Badge {
            id: badgeLabel
            font: DS.mono(9, Font.DemiBold)
            horizontalPadding: 5
            verticalPadding: 1.5
            radius: DS.Radius.pill
        }
    }
    TextLabel {
        id: subtitleLabel
        Layout.fillWidth: true
        font: DS.Typo.caption
        color: DS.Color.secondary
    }
}
