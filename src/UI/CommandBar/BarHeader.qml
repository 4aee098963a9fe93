pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design
import Velmora.Mascot

RowLayout {
    id: root

    required property CommandBarModel model
    readonly property color stateColor: ({
        idle: DS.Color.secondary,
        listening: DS.Color.orange,
        thinking: DS.Color.accent,
        speaking: DS.Color.green,
        proactive_co_pilot: DS.Color.yellow
    })[model.mascotState]

    spacing: DS.Space.sm

    Connections {
        target: root.model
        function onFocusRequested() { input.forceActiveFocus() }
    }

    SymbolButton {
        id: close
        objectName: "command-bar-close-x-button"
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        padding: 0
        symbol: "xmark"
        symbolSize: 9
        weight: Font.Bold
        color: hovered ? "white" : DS.Color.secondary
        background: Rectangle {
            radius: close.radius
            color: close.hovered ? DS.Color.red : DS.alpha(DS.Color.primary, 0.1)
        }
        help: "Close Velmora Command Bar (Esc)"
        Accessible.name: "Close Command Bar"
        Accessible.description: "Closes the floating Velmora Command Bar. Shortcut: Escape."
        onClicked: root.model.dismiss()
    }
    AnimatedMascotView {
        state: root.model.mascotState
        level: root.model.audioLevel
        size: 32
    }
    PrecisionVoiceMeter {
        bands: root.model.voiceBands
        active: root.model.isVoiceActive
        color: root.stateColor
        Accessible.role: Accessible.Indicator
        Accessible.name: "Microphone input level meter"
        Accessible.description: (active ? "Active, " + Math.round(root.model.audioLevel * 100) + " percent" : "Inactive")
            + ". " + root.model.meterHint
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2

        TapHandler { onTapped: root.model.requestFocus() }
        RowLayout {
            spacing: 6

            PlainTextField {
                id: input
                objectName: "command-bar-input"
                Layout.fillWidth: true
                Layout.preferredHeight: 24
                focus: true
                font: DS.Typo.commandInput
                text: root.model.inputText
                placeholder: root.model.placeholder
                Accessible.name: "Command or question input"
                Accessible.description: "Type a prompt for Velmora in " + root.model.modeTitle
                    + " mode and press Return to submit"
                onTextEdited: root.model.inputText = text
                onAccepted: root.model.submit()
            }
            SymbolButton {
                objectName: "command-bar-send-button"
                visible: root.model.inputText.trim() !== ""
                padding: 2
                symbol: "arrow.up.circle.fill"
                symbolSize: 16
                weight: Font.DemiBold
                color: DS.Color.accent
                help: "Send reply (Return)"
                Accessible.name: "Send prompt"
                Accessible.description: "Submits your message to Velmora. Shortcut: Return."
                onClicked: root.model.submit()
            }
        }
        StatusLine {
            Layout.fillWidth: true
            model: root.model
            color: root.stateColor
        }
    }
    Repeater {
        model: root.model.items("header")
        BarItemLoader {
            // An item whose text may give way in a crowded header says how narrow it can go.
            readonly property real narrowest: Math.min(item?.narrowestWidth ?? implicitWidth, implicitWidth)

            Layout.fillWidth: narrowest < implicitWidth
            Layout.maximumWidth: implicitWidth
            Layout.minimumWidth: narrowest
        }
    }
    SymbolButton {
        id: attach
        objectName: "command-bar-attach-image"
        implicitWidth: 24
        implicitHeight: 24
        padding: 0
        symbol: "photo.badge.plus"
        symbolSize: 13
        help: "Attach image from clipboard or file"
        Accessible.name: "Attach image"
        Accessible.description: "Attaches an image from the clipboard or opens a file picker"
        onClicked: root.model.attachments.pasteOrPickImage(attach)
    }
}
