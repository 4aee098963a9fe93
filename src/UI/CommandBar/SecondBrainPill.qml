pragma ComponentBehavior: Bound
import QtQuick
import Velmora.CommandBar
import Velmora.Design

/// Shows whether the memory is on and how much it holds, and opens its popover.
PressableButton {
    id: root

    required property SecondBrainModel model

    objectName: "command-bar-second-brain-button"
    text: `2nd Brain (${model.conversationCount})`
    help: popover.isOpen ? "" : "On-Device Second Brain: Past Conversations & Local Profile (stored on this computer)"
    implicitHeight: 22
    horizontalPadding: 7
    hasPressEffect: false
    Accessible.name: "On-Device Second Brain"
    Accessible.description: `${model.conversationCount} conversations, ${model.isEnabled ? "enabled" : "disabled"}. `
        + "Opens your private local profile and past conversation history"
    onClicked: {
        model.reset()
        popover.isOpen = !popover.isOpen
    }

    contentItem: SymbolLabel {
        symbol: "brain.head.profile"
        symbolSize: 11
        symbolColor: root.model.isEnabled ? DS.Color.accent : DS.Color.secondary
        spacing: 4
        text: root.text
        font: DS.mono(10, Font.Medium)
        color: DS.Color.secondary
    }
    background: Surface {
        radius: DS.Radius.pill
        color: DS.alpha(DS.Color.primary, 0.06)
    }

    Popover {
        id: popover

        SecondBrainQuickPopoverView { model: root.model }
    }
    Connections {
        target: root.model
        function onRestoring() { popover.close() }
    }
}
