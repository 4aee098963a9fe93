import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Design

Window {
    id: root

    required property string heading
    required property string message
    required property string acceptTitle
    required property string declineTitle
    required property bool isDestructive
    property bool isAccepted: false

    function answer(accepted: bool) {
        isAccepted = accepted
        close()
    }

    objectName: "alert"
    title: "Velmora"
    width: Math.max(420, buttons.implicitWidth + 40)
    height: page.implicitHeight + 40
    minimumWidth: width
    maximumWidth: width
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint
    modality: Qt.ApplicationModal
    color: DS.Color.window

    ColumnLayout {
        id: page
        x: 20
        y: 20
        width: root.width - 40
        spacing: 20
        Accessible.role: Accessible.AlertMessage
        Accessible.name: root.heading
        Keys.onEscapePressed: root.answer(false)

        RowLayout {
            spacing: DS.Space.md

            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                name: root.isDestructive ? "exclamationmark.triangle.fill"
                    : root.declineTitle ? "questionmark.circle" : "info.circle"
                size: 30
                color: root.isDestructive ? DS.Color.orange : DS.Color.accent
            }
            ScrollArea {
                Layout.fillWidth: true
                Layout.maximumHeight: 360
                spacing: 6

                TextLabel {
                    Layout.fillWidth: true
                    text: root.heading
                    font: DS.font(14, Font.DemiBold)
                    wraps: true
                }
                TextLabel {
                    Layout.fillWidth: true
                    visible: root.message !== ""
                    text: root.message
                    font: DS.Typo.secondary
                    color: DS.Color.secondary
                    wraps: true
                }
            }
        }
        RowLayout {
            id: buttons
            Layout.alignment: Qt.AlignRight
            spacing: DS.Space.xs

            // A stray Return never destroys anything.
            PushButton {
                objectName: "alert-decline"
                Layout.minimumWidth: 80
                visible: root.declineTitle !== ""
                text: root.declineTitle
                focus: root.isDestructive && root.declineTitle !== ""
                onClicked: root.answer(false)
            }
            PushButton {
                objectName: "alert-accept"
                Layout.minimumWidth: 80
                text: root.acceptTitle
                kind: "prominent"
                isDestructive: root.isDestructive
                focus: !root.isDestructive || root.declineTitle === ""
                onClicked: root.answer(true)
            }
        }
    }
}
