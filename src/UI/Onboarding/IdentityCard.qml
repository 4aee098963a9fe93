import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Onboarding

/// Step two: the name Velmora greets, and where the user heard of it. Return moves on through the wizard's bar.
ColumnLayout {
    id: root

    required property OnboardingModel wizard

    spacing: DS.Space.lg

    Item { Layout.fillHeight: true }
    CardHeader {
        section: "Identity"
        title: "Nice to meet you"
        subtitle: "Velmora uses your name to greet you."
    }
    ColumnLayout {
        Layout.preferredWidth: 340
        Layout.maximumWidth: 340
        Layout.alignment: Qt.AlignHCenter
        spacing: DS.Space.md

        ColumnLayout {
            spacing: 6

            FieldLabel { text: "What is your name?" }
            InsetTextField {
                identifier: "onboarding-user-name"
                placeholder: "Your name"
                autofocus: true
                text: root.wizard.userName
                Accessible.name: "Your name"
                Accessible.description: "Required. Enter the name Velmora should use to greet you."
                onTextEdited: root.wizard.userName = text
            }
        }
        ColumnLayout {
            spacing: 6

            FieldLabel { text: "Who did you hear this from?" }
            InsetTextField {
                identifier: "onboarding-referred-by"
                placeholder: "A friend, a website, a video…"
                text: root.wizard.referredBy
                Accessible.name: "Who did you hear this from"
                Accessible.description: "Optional. Enter where you heard about Velmora."
                onTextEdited: root.wizard.referredBy = text
            }
        }
    }
    Item { Layout.fillHeight: true }
}
