import QtQuick
import QtQuick.Layouts
import Velmora.Account
import Velmora.Design
import Velmora.Mascot

ScrollArea {
    id: root

    required property AccountViewModel model

    component FieldLabel: TextLabel {
        Layout.fillWidth: true
        font: DS.Typo.label
        color: DS.Color.secondary
    }

    implicitWidth: 420
    padding: DS.Space.lg
    spacing: DS.Space.md
    Keys.onReturnPressed: model.submit()
    Keys.onEnterPressed: model.submit()

    RowLayout {
        spacing: DS.Space.sm

        MascotMedallion { size: 44 }
        ColumnLayout {
            spacing: 2

            TextLabel {
                text: "Sign In to Velmora Account"
                font: DS.font(16, Font.DemiBold)
            }
            TextLabel {
                Layout.fillWidth: true
                text: "Use your password, or a code sent by email."
                font: DS.Typo.secondary
                color: DS.Color.secondary
            }
        }
    }
    RowLayout {
        spacing: DS.Space.xs

        TextLabel { text: "Method" }
        SegmentedControl {
            objectName: "auth-method"
            Layout.fillWidth: true
            options: root.model.modes
            value: root.model.mode
            Accessible.name: "Method"
            onPicked: value => root.model.mode = value
        }
    }
    ColumnLayout {
        spacing: DS.Space.xs

        FieldLabel { text: "Full Name" }
        InsetTextField {
            identifier: "auth-fullname-field"
            placeholder: "Your name (optional)"
            text: root.model.fullName
            onTextEdited: root.model.fullName = text
        }
        FieldLabel { text: "Email Address" }
        InsetTextField {
            identifier: "auth-email-field"
            placeholder: "you@example.com"
            autofocus: true
            text: root.model.email
            Accessible.name: "Email Address"
            onTextEdited: root.model.email = text
        }
        RowLayout {
            FieldLabel {
                text: root.model.usesPassword ? "Password" : "6-Digit Verification Code"
            }
            PushButton {
                objectName: "auth-send-code-button"
                visible: !root.model.usesPassword
                text: "Send 6-Digit Code"
                kind: "link"
                font: DS.Typo.caption
                onClicked: root.model.sendCode()
            }
        }
        InsetTextField {
            identifier: "auth-password-field"
            visible: root.model.usesPassword
            placeholder: "Enter password (min 6 chars)"
            isSecure: true
            text: root.model.password
            onTextEdited: root.model.password = text
        }
        InsetTextField {
            identifier: "auth-otp-field"
            visible: !root.model.usesPassword
            placeholder: "123456"
            text: root.model.otpCode
            Accessible.name: "6-Digit Verification Code"
            onTextEdited: root.model.otpCode = text
        }
    }
    TextLabel {
        Layout.fillWidth: true
        visible: text !== ""
        text: root.model.statusText
        font: DS.Typo.caption
        color: root.model.isStatusError ? DS.Color.orange : root.model.isStatusNews ? DS.Color.green : DS.Color.secondary
        wraps: true
    }
    RowLayout {
        PushButton {
            objectName: "auth-cancel-button"
            text: "Cancel"
            onClicked: root.model.isSheetPresented = false
        }
        Item { Layout.fillWidth: true }
        PushButton {
            objectName: "auth-submit-button"
            text: root.model.usesPassword ? "Sign In" : "Verify 6-Digit Code"
            kind: "prominent"
            enabled: root.model.canSubmit
            onClicked: root.model.submit()
        }
    }
}
