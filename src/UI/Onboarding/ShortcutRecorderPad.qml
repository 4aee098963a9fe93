import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// Where the next key combination lands. The window's keys do the recording; the pad has no controls.
Rectangle {
    objectName: "onboarding-shortcut-recorder-pad"
    implicitWidth: column.implicitWidth + 2 * DS.Space.lg
    implicitHeight: 64
    radius: DS.Radius.card
    color: DS.alpha(DS.Color.accent, 0.08)
    border.color: DS.alpha(DS.Color.accent, 0.55)
    border.width: 1
    Accessible.role: Accessible.StaticText
    Accessible.name: "Shortcut recorder active. Press your desired shortcut keys now."
    Accessible.description: "Press a modifier key like Option, Control, or Command plus a letter or Space, such as Option Z."

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        spacing: 6

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6

            SymbolIcon { name: "keyboard"; size: 14; weight: Font.Medium; color: DS.Color.accent }
            TextLabel { text: "Press your desired shortcut keys now…"; font: DS.Typo.bodyMedium; Accessible.ignored: true }
        }
        TextLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "Examples: ⌃ Space · ⌥ Z · ⌘ ⇧ K · F6"
            font: DS.mono(11)
            color: DS.Color.secondary
            Accessible.ignored: true
        }
    }
}
