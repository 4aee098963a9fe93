import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Mascot
import Velmora.Onboarding
import Velmora.Shortcuts

/// Step five: the hold-to-talk shortcut, held once to prove that it works, or recorded anew.
ColumnLayout {
    id: root

    required property OnboardingViewModel model
    readonly property OnboardingModel wizard: model.model
    readonly property color toneColor: ({
        accent: DS.Color.accent,
        orange: DS.Color.orange,
        green: DS.Color.green,
        red: DS.Color.red
    })[model.shortcutTone] ?? DS.alpha(DS.Color.secondary, 0.6)

    spacing: DS.Space.md
    Component.onCompleted: model.cardShown()

    Item { Layout.fillHeight: true }
    CardHeader {
        section: "Shortcut"
        title: root.model.shortcutTitle
        subtitle: root.model.shortcutSubtitle
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: DS.Space.sm

        AnimatedMascotView {
            Layout.alignment: Qt.AlignHCenter
            state: root.model.mascotState
            level: root.wizard.level
            size: 52
        }
        WaveformView {
            objectName: "onboarding-level-meter"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 120
            implicitHeight: 14
            level: root.wizard.level
            color: DS.Color.orange
            barCount: 24
            active: root.wizard.hotKeyHeld
            opacity: root.wizard.hotKeyHeld ? 1 : 0.35
            Accessible.role: Accessible.Indicator
            Accessible.name: "Voice test waveform meter"
            Accessible.description: root.model.meterValue + ". " + root.model.meterHint
        }
    }
    ShortcutRecorderPad {
        Layout.alignment: Qt.AlignHCenter
        visible: root.model.showsRecorder
    }
    DesktopShortcutPanel {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        Layout.maximumWidth: 460
        visible: root.model.needsDesktopShortcut
        model: root.model.desktopShortcut
        isCentred: true
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignHCenter
        visible: !root.model.showsRecorder && !root.model.needsDesktopShortcut
        spacing: DS.Space.xs

        TactileKeycapView {
            objectName: "onboarding-keycaps"
            Layout.alignment: Qt.AlignHCenter
            visible: !root.model.awaitsDesktopKeys
            keys: root.model.keycapLabels
            isPressed: root.wizard.hotKeyHeld
            size: "large"
            Accessible.name: "Recorded shortcut"
            Accessible.description: root.model.comboText + ". " + (root.wizard.hotKeyHeld
                ? "Shortcut currently held down" : "Press and hold " + root.model.comboText + " to test")
        }
        PushButton {
            objectName: "onboarding-change-shortcut"
            Layout.alignment: Qt.AlignHCenter
            kind: "link"
            text: "Change Shortcut…"
            font: DS.Typo.secondary
            Accessible.name: "Change shortcut"
            Accessible.description: "Clears the current shortcut and listens for a new key combination"
            onClicked: root.model.changeShortcut()
        }
    }
    // A hold starting or ending fades the row's changes in: the dot's colour, the words and the Skip link.
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 6

        StatusDot {
            color: root.toneColor

            Behavior on color { ColorAnimation { duration: DS.Motion.fade.duration; easing: DS.Motion.fade.easing } }
        }
        CrossFadeLabel {
            objectName: "onboarding-shortcut-status"
            text: root.model.shortcutStatus
            font: DS.Typo.secondary
            color: DS.Color.secondary
        }
        PushButton {
            objectName: "onboarding-skip-hotkey"
            opacity: root.model.showsSkip ? 1 : 0
            visible: opacity > 0
            enabled: root.model.showsSkip
            kind: "link"
            text: "Skip Test"
            font: DS.Typo.secondary
            Accessible.name: "Skip hold-to-talk shortcut test"
            Accessible.description: "Marks the shortcut test as complete so you can launch Velmora immediately"
            onClicked: root.model.skipTest()

            Behavior on opacity { NumberAnimation { duration: DS.Motion.fade.duration; easing: DS.Motion.fade.easing } }
        }
    }
    Item { Layout.fillHeight: true }
}
