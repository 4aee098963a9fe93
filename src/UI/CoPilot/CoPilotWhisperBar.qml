import QtQuick
import QtQuick.Layouts
import Velmora.CoPilot
import Velmora.Design
import Velmora.Mascot

/// The co-pilot's pill: the mascot, the suggestion, a hint, and Organize or, while files move, what is left. It slides
/// in when `revealed` turns true and fades when it turns false; `fadedOut` says when it has gone.
Item {
    id: root

    required property WhisperBarModel model
    property bool revealed: false
    readonly property real radius: 12

    signal fadedOut

    objectName: "copilot-whisper-bar"
    width: 390
    height: 46
    Accessible.role: Accessible.Grouping
    Accessible.name: model.message

    Item {
        id: pill
        anchors.fill: parent
        opacity: root.revealed ? 1 : 0
        transform: Translate {
            y: root.revealed ? 0 : -10

            Behavior on y {
                enabled: root.revealed
                NumberAnimation { duration: DS.reducesMotion ? 0 : 250; easing.type: Easing.OutCubic }
            }
        }

        Behavior on opacity {
            NumberAnimation {
                duration: DS.reducesMotion ? 0 : root.revealed ? 250 : 150
                easing.type: root.revealed ? Easing.OutCubic : Easing.Linear
                onRunningChanged: if (!running && !root.revealed) root.fadedOut()
            }
        }

        GlassSurface { anchors.fill: parent; radius: root.radius }
        GlassHairline { radius: root.radius; catchLight: true }

        // The pill moves with its background.
        DragHandler {
            target: null
            onActiveChanged: if (active) root.Window.window.startSystemMove()
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 7

            PressableButton {
                objectName: "copilot-whisper-close-button"
                implicitWidth: 18
                implicitHeight: 18
                radius: 9
                help: "Dismiss Co-Pilot suggestion"
                Accessible.description: "Closes the Co-Pilot suggestion pill. Shortcut: Escape."
                contentItem: SymbolIcon { name: "xmark"; size: 9; weight: Font.Bold; color: DS.Color.secondary }
                background: Rectangle {
                    radius: 9
                    color: DS.alpha(DS.Color.primary, 0.08)
                    border.width: 0.5
                    border.color: DS.alpha(DS.Color.primary, 0.12)
                }
                onClicked: root.model.dismiss()

                Tooltip { text: "Close Co-Pilot update (Esc)" }
            }
            AnimatedMascotView {
                state: "proactive_co_pilot"
                size: 24
                level: root.model.isOrganizing ? 0.8 : 0.45
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                // The pill keeps its size: a line that is too long is cut at its end.
                TextLabel {
                    Layout.fillWidth: true
                    text: root.model.message
                    font: DS.font(11.5, Font.DemiBold)
                }
                TextLabel {
                    Layout.fillWidth: true
                    text: root.model.hint
                    font: DS.mono(9.5, Font.Medium)
                    color: DS.Color.secondary
                }
            }
            Item { Layout.minimumWidth: 4 }
            Badge {
                visible: root.model.isOrganizing
                text: root.model.remainingBadge
                font: DS.mono(10, Font.DemiBold)
                textColor: DS.Color.accent
                horizontalPadding: 7
                verticalPadding: 3
                radius: 5
                Accessible.name: "Remaining files to organize"
                Accessible.description: root.model.remainingDescription
            }
            PressableButton {
                objectName: "copilot-whisper-accept-button"
                visible: !root.model.isOrganizing
                horizontalPadding: 8
                verticalPadding: 4
                radius: 6
                help: "Organize files now"
                Accessible.description: root.model.message + " Shortcut: Option Tab."
                contentItem: RowLayout {
                    spacing: 4

                    TextLabel { text: "Organize"; font: DS.mono(10, Font.DemiBold); color: "white" }
                    TextLabel { text: root.model.acceptKey; font: DS.mono(9, Font.Medium); color: Qt.rgba(1, 1, 1, 0.85) }
                }
                background: Rectangle { radius: 6; color: DS.Color.accent }
                onClicked: root.model.accept()

                Tooltip { text: "Organize files now (or press " + root.model.acceptKey + ")" }
            }
        }
    }
}
