pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// A simulated booking call as it plays: who is called, the clock, the last lines, a whisper field and End Call. The
/// card is dark in either appearance, like a heads-up display.
Rectangle {
    id: root

    required property LiveCallCardModel model

    objectName: "live-call-hud-card"
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 2 * DS.Space.sm
    radius: 10
    color: Qt.rgba(0.11, 0.12, 0.14, 0.95)
    border.width: 0.5
    border.color: Qt.rgba(1, 1, 1, 0.16)
    Accessible.role: Accessible.Grouping
    Accessible.name: "Simulated Call Preview: " + model.calleeTitle

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: DS.Space.sm
        spacing: DS.Space.xs

        RowLayout {
            Layout.fillWidth: true
            spacing: DS.Space.xs

            Rectangle {
                implicitWidth: 7
                implicitHeight: 7
                radius: 3.5
                color: root.model.isCompleted ? Qt.rgba(1, 1, 1, 0.55) : "#32D15B"
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    TextLabel {
                        // Grows to its text and gives way before the badge does.
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: root.model.calleeTitle
                        font: DS.font(12, Font.DemiBold)
                        color: "white"
                    }
                    Badge {
                        objectName: "live-call-simulated-badge"
                        text: "Simulated Call Preview"
                        font: DS.mono(9, Font.DemiBold)
                        textColor: "#FF9F0A"
                        tint: "#FF9F0A"
                        fillOpacity: 0.18
                        horizontalPadding: 5
                        verticalPadding: 1
                        radius: 4
                    }
                    Item { Layout.fillWidth: true }
                }
                TextLabel {
                    Layout.fillWidth: true
                    text: root.model.statusText
                    font: DS.font(10)
                    color: Qt.rgba(1, 1, 1, 0.68)
                }
            }
            Rectangle {
                objectName: "live-call-saved-badge"
                visible: root.model.savedToNotes
                implicitWidth: saved.implicitWidth + 14
                implicitHeight: saved.implicitHeight + 6
                radius: 5
                color: DS.alpha("#32D15B", 0.16)
                border.width: 0.5
                border.color: DS.alpha("#32D15B", 0.4)

                SymbolLabel {
                    id: saved
                    anchors.centerIn: parent
                    symbol: "note.text"
                    text: "Saved to Notes.app"
                    font: DS.mono(10, Font.Medium)
                    color: "#32D15B"
                }
            }
            Rectangle {
                implicitWidth: clock.implicitWidth + 14
                implicitHeight: clock.implicitHeight + 6
                radius: 5
                color: Qt.rgba(1, 1, 1, 0.08)

                TextLabel {
                    id: clock
                    anchors.centerIn: parent
                    text: root.model.clock
                    font: DS.mono(12, Font.Medium)
                    color: Qt.rgba(1, 1, 1, 0.9)
                    Accessible.name: "Call time " + text
                }
            }
            PressableButton {
                objectName: "live-call-end-button"
                visible: !root.model.isCompleted
                Layout.preferredHeight: 24
                horizontalPadding: 8
                verticalPadding: 0
                text: "End Call"
                contentItem: SymbolLabel {
                    symbol: "phone.down.fill"
                    text: "End Call"
                    font: DS.font(11, Font.Medium)
                    color: "white"
                }
                background: Rectangle { radius: 6; color: "#FF5A50" }
                onClicked: root.model.endCall()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: lines.implicitHeight + 16
            radius: 7
            color: Qt.rgba(0, 0, 0, 0.32)
            border.width: 0.5
            border.color: Qt.rgba(1, 1, 1, 0.1)

            ColumnLayout {
                id: lines
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4

                Repeater {
                    model: root.model.recentLines

                    RowLayout {
                        id: line
                        required property var modelData

                        Layout.fillWidth: true
                        spacing: 6

                        TextLabel {
                            Layout.preferredWidth: 96
                            Layout.alignment: Qt.AlignBaseline
                            text: line.modelData.speaker
                            font: DS.mono(10, Font.DemiBold)
                            color: line.modelData.isVelmora ? "#5AC8F5" : "#FFD60A"
                        }
                        TextLabel {
                            objectName: "live-call-line-text"
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignBaseline
                            text: line.modelData.text
                            font: DS.font(12)
                            color: Qt.rgba(1, 1, 1, 0.92)
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 28
            radius: 7
            color: Qt.rgba(1, 1, 1, 0.07)
            border.width: 0.5
            border.color: Qt.rgba(1, 1, 1, 0.12)

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6

                SymbolIcon {
                    name: "waveform.and.mic"
                    size: 11
                    weight: Font.Medium
                    color: Qt.rgba(1, 1, 1, 0.6)
                }
                PlainTextField {
                    id: whisper
                    objectName: "live-call-whisper-field"
                    Layout.fillWidth: true
                    placeholder: "Inject Instruction (whisper to Velmora mid-call)…"
                    font: DS.font(12)
                    color: "white"
                    placeholderColor: Qt.rgba(1, 1, 1, 0.45)
                    text: root.model.whisperText
                    onTextEdited: root.model.whisperText = text
                    onAccepted: root.model.injectWhisper(text)
                }
                PressableButton {
                    objectName: "live-call-inject-button"
                    Layout.preferredHeight: 22
                    horizontalPadding: 8
                    verticalPadding: 0
                    text: "Inject Instruction"
                    contentItem: TextLabel {
                        verticalAlignment: Text.AlignVCenter
                        text: "Inject Instruction"
                        font: DS.mono(10, Font.Medium)
                        color: "white"
                    }
                    background: Rectangle {
                        radius: 5
                        color: Qt.rgba(1, 1, 1, 0.14)
                        border.width: 0.5
                        border.color: Qt.rgba(1, 1, 1, 0.22)
                    }
                    onClicked: root.model.injectWhisper(whisper.text)
                }
            }
        }
    }
}
