pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

/// Invites the next turn from under an answer. Its field shares its text with the main one.
ColumnLayout {
    id: root

    required property CommandBarModel model

    function send() {
        model.submit()
        model.requestFocus()
    }

    objectName: "command-bar-followup-reply-bar"
    spacing: 6

    RowLayout {
        Layout.fillWidth: false
        visible: root.model.asksQuestion
        spacing: 6

        TextLabel { text: "Quick reply:"; font: DS.mono(10, Font.Medium); color: DS.Color.secondary }
        Repeater {
            model: ["Yes, go ahead", "No thanks", "Tell me more"]

            PressableButton {
                id: quickReply

                required property string modelData
                required property int index

                objectName: "command-bar-quick-reply-" + index
                radius: height / 2
                Accessible.name: "Quick reply: " + modelData
                Accessible.description: "Sends '" + modelData + "' as your reply to Velmora"
                onClicked: {
                    root.model.inputText = modelData
                    root.send()
                }

                contentItem: Badge {
                    text: quickReply.modelData
                    font: DS.mono(10, Font.DemiBold)
                    tint: DS.Color.accent
                    fillOpacity: quickReply.hovered ? 0.18 : 0.12
                    horizontalPadding: DS.Space.xs
                    verticalPadding: 3
                    border { width: 0.5; color: DS.alpha(DS.Color.accent, 0.35) }
                }
            }
        }
    }
    Surface {
        Layout.fillWidth: true
        implicitHeight: 36
        radius: 9
        color: DS.alpha(DS.Color.primary, 0.06)
        border.color: field.activeFocus ? DS.alpha(DS.Color.accent, 0.75) : DS.Color.hairline

        TapHandler { onTapped: field.forceActiveFocus() }
        RowLayout {
            anchors { fill: parent; leftMargin: 10; rightMargin: 10 }
            spacing: DS.Space.xs

            SymbolIcon { name: "arrowshape.turn.up.left.fill"; size: 11; color: DS.Color.accent }
            PlainTextField {
                id: field
                objectName: "command-bar-followup-input"
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                text: root.model.inputText
                placeholder: root.model.asksQuestion ? "Type your answer to Velmora or ask a follow-up…"
                                                     : "Ask a follow-up question…"
                Accessible.name: "Follow-up question or reply"
                Accessible.description: "Type a follow-up message and press Return to send"
                onTextEdited: root.model.inputText = text
                onAccepted: root.send()
            }
            PressableButton {
                id: reply
                objectName: "command-bar-followup-send"
                implicitHeight: 24
                horizontalPadding: 10
                radius: 12
                enabled: root.model.inputText.trim() !== ""
                opacity: 1
                Accessible.name: "Send follow-up reply"
                Accessible.description: "Submits your follow-up question or answer to Velmora"
                onClicked: root.send()

                contentItem: RowLayout {
                    spacing: DS.Space.xxs

                    TextLabel { text: "Reply"; font: DS.mono(11, Font.DemiBold); color: "white" }
                    SymbolIcon { name: "return"; size: 10; weight: Font.Bold; color: "white" }
                }
                background: Rectangle {
                    radius: reply.radius
                    color: reply.enabled ? DS.Color.accent : DS.alpha(DS.Color.secondary, 0.35)
                }
            }
        }
    }
}
