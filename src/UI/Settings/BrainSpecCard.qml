import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// One brain tier. A click anywhere on it selects the tier; its buttons do only their own work.
Rectangle {
    id: root

    required property BrainCardModel model

    component StatusPill: Rectangle {
        id: pill

        property alias text: label.text
        property color tint

        implicitWidth: row.implicitWidth + 12
        implicitHeight: row.implicitHeight + 4
        radius: DS.Radius.pill
        color: DS.alpha(tint, 0.12)
        border.width: 0.5
        border.color: DS.alpha(tint, 0.35)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 4

            Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 5; height: 5; radius: 2.5; color: pill.tint }
            TextLabel { id: label; font: DS.font(11, Font.Medium); color: pill.tint }
        }
    }
    component QuietPill: Rectangle {
        property alias text: label.text

        implicitWidth: label.implicitWidth + 12
        implicitHeight: label.implicitHeight + 4
        radius: DS.Radius.pill
        color: DS.alpha(DS.Color.primary, 0.05)
        border.width: 0.5
        border.color: DS.alpha(DS.Color.primary, 0.12)

        TextLabel { id: label; anchors.centerIn: parent; font: DS.mono(11, Font.Medium); color: DS.Color.secondary }
    }

    objectName: "brain-card-" + model.tier
    implicitHeight: content.implicitHeight + 2 * DS.Space.sm
    radius: DS.Radius.tile
    color: model.isSelected ? DS.alpha(DS.Color.accent, 0.08)
        : hover.hovered ? DS.alpha(DS.Color.primary, 0.08) : DS.alpha(DS.Color.primary, 0.0275)
    border.width: 0.5
    border.color: model.isSelected ? DS.alpha(DS.Color.accent, 0.65) : DS.alpha(DS.Color.primary, 0.12)
    Accessible.role: Accessible.RadioButton
    Accessible.name: model.title
    Accessible.checkable: true
    Accessible.checked: model.isSelected
    Accessible.onPressAction: model.select()

    HoverHandler { id: hover }
    MouseArea {
        anchors.fill: parent
        onClicked: root.model.select()
    }
    RowLayout {
        id: content
        x: DS.Space.sm
        y: DS.Space.sm
        width: root.width - 2 * DS.Space.sm
        spacing: DS.Space.xs

        Rectangle {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            implicitWidth: 14
            implicitHeight: 14
            radius: 7
            color: "transparent"
            border.width: 1.25
            border.color: root.model.isSelected ? DS.Color.accent : DS.alpha(DS.Color.secondary, 0.45)

            Rectangle {
                anchors.centerIn: parent
                visible: root.model.isSelected
                width: 7
                height: 7
                radius: 3.5
                color: DS.Color.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                spacing: DS.Space.xs

                TextLabel { text: root.model.title; font: DS.Typo.headline }
                QuietPill {
                    objectName: "brain-version-pill-" + root.model.tier
                    text: root.model.version
                }
                StatusPill {
                    visible: root.model.fitText !== ""
                    text: root.model.fitText
                    tint: root.model.isOptimalFit ? DS.Color.green : DS.Color.orange
                }
                Item { Layout.fillWidth: true }
                BrainCardControl {
                    Layout.fillWidth: false
                    Layout.maximumWidth: content.width / 2
                    model: root.model
                }
            }
            QuietPill { text: root.model.badge }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.summary
                font: DS.Typo.secondary
                color: DS.Color.secondary
                wraps: true
            }
            RowLayout {
                visible: root.model.tier === "quillo"
                Layout.topMargin: 2
                spacing: 6

                SymbolIcon { name: "network"; size: 10; weight: Font.DemiBold; color: DS.Color.accent }
                TextLabel { text: "Active Dynamic Route:"; font: DS.mono(10); color: DS.Color.secondary }
                PushButton {
                    id: route
                    objectName: "brain-route-menu"
                    size: "small"
                    text: root.model.routeLabel
                    font: DS.mono(11, Font.Medium)
                    rightPadding: 24
                    onClicked: routes.open()

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        x: route.width - width - 8
                        name: "chevron.up.chevron.down"
                        size: 9
                        weight: Font.DemiBold
                        color: DS.Color.secondary
                    }
                    PopupMenu {
                        id: routes
                        options: root.model.routeOptions
                        checkedIndex: root.model.checkedRoute
                        onPicked: value => root.model.chooseRoute(value)
                    }
                }
            }
        }
    }
}
