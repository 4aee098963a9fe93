import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

Item {
    id: root

    required property CommandBarModel model

    component Caption: TextLabel {
        font: DS.Typo.caption
        color: DS.Color.secondary
    }
    component Hint: RowLayout {
        id: hint

        property string key
        property string label

        Layout.fillWidth: false
        spacing: DS.Space.xxs

        Caption { text: hint.key; font: DS.mono(11, Font.Medium) }
        Caption { text: hint.label; color: DS.Color.tertiary }
    }

    implicitHeight: 37
    clip: true

    // Taller than the footer, so that only its lower corners are round.
    Rectangle {
        anchors { fill: parent; topMargin: -radius }
        radius: DS.Radius.panel
        color: DS.alpha(DS.Color.primary, 0.03)
    }
    Divider { width: parent.width }
    RowLayout {
        anchors { fill: parent; topMargin: 1; leftMargin: DS.Space.sm; rightMargin: DS.Space.sm }
        spacing: DS.Space.sm

        Hint { key: "↩"; label: "Send" }
        Hint { key: "esc"; label: "Close" }
        Hint { key: "⌘1–6"; label: "Modes" }
        Caption {
            id: brain
            objectName: "command-bar-brain-status"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignRight
            // A long line, as when another brain answers in the chosen one's place, takes a second line and keeps
            // its start, which names the chosen brain.
            wraps: true
            maximumLineCount: 2
            text: root.model.brainStatusLine

            Tooltip { text: brain.truncated ? brain.text : "" }
        }
        RowLayout {
            Layout.fillWidth: false
            spacing: DS.Space.xs

            TactileKeycapView {
                visible: root.model.keycaps.length > 0
                keys: root.model.keycaps
                isPressed: root.model.isHotKeyHeld
            }
            Caption { text: root.model.shortcutHint }
        }
    }
}
