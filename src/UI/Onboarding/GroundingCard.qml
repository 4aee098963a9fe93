import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Onboarding

/// Step three: an optional invite code, and the terms to accept.
ColumnLayout {
    id: root

    required property OnboardingViewModel model
    readonly property OnboardingModel wizard: model.model

    spacing: DS.Space.lg

    Item { Layout.fillHeight: true }
    CardHeader {
        section: "Grounding"
        title: "Terms & optional invite code"
        subtitle: "No password is required. Add an optional invite code if you have one, then review the terms."
    }
    ColumnLayout {
        Layout.preferredWidth: 380
        Layout.maximumWidth: 380
        Layout.alignment: Qt.AlignHCenter
        spacing: DS.Space.md

        ColumnLayout {
            spacing: 6

            FieldLabel { text: "Optional Referral / Invite Code (no password required)" }
            PlainTextField {
                objectName: "onboarding-grounding-password"
                Layout.fillWidth: true
                implicitHeight: DS.Size.controlHeight
                leftPadding: DS.Space.xs
                rightPadding: DS.Space.xs
                placeholder: "Optional invite or referral code"
                text: root.wizard.groundingPassword
                Accessible.name: "Optional invite or referral code"
                Accessible.description: "Optional. Leave blank if you do not have an invite or referral code. No password is required."
                onTextEdited: root.wizard.groundingPassword = text

                background: Rectangle {
                    radius: DS.Radius.row
                    color: DS.isDark ? DS.grey(0, 0.22) : DS.grey(1, 0.85)
                    border.color: DS.alpha(DS.Color.primary, 0.12)
                    border.width: 0.5

                    FocusRing { shown: parent.parent.activeFocus }
                }
            }
            TextLabel {
                Layout.fillWidth: true
                text: "No password is required to use Velmora — leave this blank unless you have an invite code."
                font: DS.Typo.caption
                color: DS.Color.secondary
                wraps: true
            }
        }
        InsetGroup {
            spacing: DS.Space.xs

            Checkbox {
                objectName: "onboarding-accept-terms"
                Layout.fillWidth: true
                text: "I agree to the Terms of Service and Privacy Policy"
                isOn: root.wizard.acceptedTerms
                Accessible.name: "Agree to the Terms of Service and Privacy Policy"
                // Its checked state is what assistive technology reads as "Checked" or "Unchecked".
                Accessible.description: "Required to continue setup."
                onSwitched: on => root.wizard.acceptedTerms = on
            }
            RowLayout {
                Layout.leftMargin: 20
                spacing: DS.Space.sm

                PushButton {
                    objectName: "onboarding-terms-link"
                    kind: "link"
                    text: "Terms of Service"
                    font: DS.Typo.secondary
                    Accessible.name: "Read Terms of Service"
                    Accessible.description: "Opens the Terms of Service document sheet"
                    onClicked: root.wizard.presentedLegal = "terms"
                }
                PushButton {
                    objectName: "onboarding-privacy-link"
                    kind: "link"
                    text: "Privacy Policy"
                    font: DS.Typo.secondary
                    Accessible.name: "Read Privacy Policy"
                    Accessible.description: "Opens the Privacy Policy document sheet"
                    onClicked: root.wizard.presentedLegal = "privacy"
                }
            }
            TextLabel {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                text: "App access choices stay on this Mac and can be changed at any time."
                font: DS.Typo.secondary
                color: DS.Color.secondary
                wraps: true
            }
        }
    }
    Item { Layout.fillHeight: true }

    LegalSheet {
        id: legal
        model: root.model
        document: root.wizard.presentedLegal
        onClosed: root.wizard.presentedLegal = ""
    }
    Connections {
        target: root.wizard

        function onPresentedLegalChanged() {
            if (root.wizard.presentedLegal !== "")
                legal.open()
            else
                legal.close()
        }
    }
}
