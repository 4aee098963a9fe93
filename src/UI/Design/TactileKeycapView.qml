pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

/// A keyboard shortcut as a row of keys, which go down while it is held.
Row {
    id: root

    property var keys: []
    property bool isPressed: false
    /// "regular" or "large".
    property string size: "regular"
    readonly property var modifierWords: ({ "⌥": "option", "⌘": "command", "⌃": "control", "⇧": "shift" })

    function spoken(key: string): string {
        const word = modifierWords[key]
        return word ? word[0].toUpperCase() + word.slice(1) : key
    }

    spacing: size === "large" ? DS.Space.xs : DS.Space.xxs
    Accessible.role: Accessible.StaticText
    Accessible.name: Array.from(keys, key => spoken(key)).join(" ")
    Accessible.description: isPressed ? "Pressed" : ""

    Repeater {
        model: root.keys

        Keycap {
            required property string modelData

            key: modelData
            word: root.modifierWords[modelData] ?? ""
            isPressed: root.isPressed
            isLarge: root.size === "large"
        }
    }
}
