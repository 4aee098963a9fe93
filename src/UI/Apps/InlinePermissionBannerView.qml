import QtQuick
import QtQuick.Layouts
import Velmora.Apps
import Velmora.Design

/// Asks for the app of a held-back action. It only reports the press.
Surface {
    id: root

    required property PermissionBannerModel model

    objectName: "inline-permission-banner-" + model.bundleID
    implicitHeight: 48
    radius: DS.Radius.tile
    color: DS.isDark ? DS.grey(1, 0.06) : DS.grey(0, 0.04)
    border.color: DS.alpha(DS.Color.primary, 0.12)
    Accessible.role: Accessible.Grouping
    Accessible.name: model.title

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: DS.Space.sm
        anchors.rightMargin: DS.Space.sm
        spacing: DS.Space.sm

        GenuineAppIconView { bundleID: root.model.bundleID; size: 28 }
        ColumnLayout {
            Layout.rightMargin: DS.Space.xs
            spacing: 1

            TextLabel {
                Layout.fillWidth: true
                text: root.model.title
                font: DS.font(12, Font.Medium)
                maximumLineCount: 1
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.detail
                font: DS.font(11)
                color: DS.Color.secondary
                maximumLineCount: 1
            }
        }
        PressableButton {
            id: button
            objectName: "inline-permission-allow-and-run"
            implicitHeight: 28
            leftPadding: 12
            rightPadding: 12
            radius: 14
            Accessible.name: root.model.buttonLabel
            Accessible.description: root.model.buttonHint
            onClicked: root.model.allowAndRun()

            contentItem: SymbolLabel {
                symbol: "checkmark.shield.fill"
                symbolSize: 11
                spacing: 5
                text: "Allow & Run"
                font: DS.font(12, Font.DemiBold)
                color: "white"
            }
            background: Rectangle {
                radius: button.radius
                color: DS.alpha(DS.Color.accent, button.hovered ? 0.88 : 1)
            }
        }
    }
}
