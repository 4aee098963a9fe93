import QtQuick
import QtQuick.Layouts
import Velmora.Design

// Every control, for people to look at.
Rectangle {
    id: root

    property bool isOn: true
    property string voice: "bella"
    property var photo

    width: 1000
    height: 660
    color: DS.Color.window

    FormPage {
        width: 500
        height: root.height

        FormSection {
            title: "Voice"
            footer: "A footer explains the section, and wraps when it is longer than the section is wide, as this one is."

            Toggle { Layout.fillWidth: true; text: "Speak replies"; isOn: root.isOn; onSwitched: on => root.isOn = on }
            FormRow {
                title: "Keep warm"
                subtitle: "Keeps the local brain in memory between requests, so that the first word comes sooner."
                Toggle { isSmall: true }
            }
            FormRow {
                title: "Voice"
                Picker {
                    objectName: "voice"
                    value: root.voice
                    options: [{ value: "heart", title: "Heart", group: "American" },
                              { value: "bella", title: "Bella", group: "American" },
                              { value: "george", title: "George", group: "British" }]
                    onPicked: value => root.voice = value
                }
            }
            FormRow { title: "Speaking rate"; ValueSlider { value: 0.4 } }
            FormRow { title: "Method"; SegmentedControl { options: ["Password", "Code", "Link"]; value: "Code" } }
            FormRow { title: "Shortcut"; TactileKeycapView { keys: ["⌃", "⌥", "⇧", "⌘", "Space"] } }
        }
        FormSection {
            Disclosure {
                title: "Advanced"
                isExpanded: true
                header: Badge { text: "BETA"; tint: DS.Color.orange }

                InsetTextField { placeholder: "Your name"; autofocus: true }
                InsetTextField { text: "secret"; isSecure: true }
                InsetTextEditor { placeholder: "What could be better?" }
            }
            Checkbox { text: "I agree to the terms"; isOn: true }
            Checkbox { text: "Send me news" }
        }
    }
    ColumnLayout {
        x: 510
        y: 20
        width: 470
        spacing: DS.Space.md

        TextLabel { text: "Meet Velmora"; font: DS.Typo.title }
        RowLayout {
            PushButton { text: "Cancel" }
            PushButton { text: "Continue"; kind: "prominent" }
            PushButton { text: "Delete"; symbol: "trash"; isDestructive: true }
            PushButton { text: "Off"; enabled: false }
            PushButton { text: "Terms"; kind: "link" }
            SymbolButton { objectName: "close"; symbol: "xmark"; help: "Close" }
        }
        RowLayout {
            PushButton { text: "Get Started"; kind: "prominent"; size: "large" }
            PushButton { text: "Undo"; symbol: "arrow.uturn.backward"; kind: "tinted"; size: "small" }
            PushButton { text: "Look Into"; size: "mini" }
            PushButton { objectName: "show-sheet"; text: "Sheet"; size: "small"; onClicked: sheet.open() }
        }
        RowLayout {
            Badge { text: "Installed"; symbol: "checkmark"; tint: DS.Color.green }
            Badge { text: "Cloud" }
            Badge { text: "Too large"; tint: DS.Color.red }
            Pill {
                StatusDot { color: DS.Color.green }
                TextLabel { text: "Ready"; font: DS.Typo.label }
            }
            Spinner {}
            ProgressLine { value: 0.6 }
        }
        InsetGroup {
            SymbolLabel { symbol: "folder.fill"; text: "Downloads"; font: DS.Typo.headline; symbolColor: DS.Color.accent }
            TextLabel { text: "Secondary text"; color: DS.Color.secondary }
            Divider {}
            SelectableText { text: "~/Downloads/report.pdf"; font: DS.mono(11); color: DS.Color.tertiary }
        }
        RowLayout {
            TactileKeycapView { keys: ["⌥", "Space"]; size: "large" }
            TactileKeycapView { keys: ["Z"]; size: "large"; isPressed: true }
            Picture { Layout.preferredWidth: 72; Layout.preferredHeight: 48; image: root.photo; radius: 8 }
        }
        GlassSurface {
            Layout.fillWidth: true
            implicitHeight: 64

            Row {
                anchors.centerIn: parent
                spacing: DS.Space.lg

                WaveformView { color: DS.Color.orange }
                WaveformView { color: DS.Color.orange; active: true; level: 1 }
            }
            GlassHairline {}
        }
    }
    SymbolButton {
        objectName: "edge-help"
        anchors { right: parent.right; bottom: parent.bottom; margins: 4 }
        symbol: "brain.head.profile"
        help: "A tooltip at the window's edge stays within the window, even when its text is long and wraps"
    }
    Sheet {
        id: sheet
        padding: DS.Space.lg

        ColumnLayout {
            anchors.fill: parent

            TextLabel { text: "A sheet"; font: DS.Typo.title }
            PushButton { text: "Done"; kind: "prominent"; onClicked: sheet.close() }
        }
    }
}
