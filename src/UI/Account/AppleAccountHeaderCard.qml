import QtQuick
import QtQuick.Layouts
import Velmora.Account
import Velmora.Design
import Velmora.Mascot

/// Who is signed in, with the button that signs in or out. A card that is visible presents the sign-in sheet.
Rectangle {
    id: root

    required property AccountViewModel model

    objectName: "apple-account-header-card"
    implicitWidth: row.implicitWidth + 2 * DS.Space.sm
    implicitHeight: row.implicitHeight + 2 * row.y
    radius: DS.Radius.card
    color: DS.alpha(DS.Color.primary, 0.0325)
    Accessible.role: Accessible.Grouping
    Accessible.name: model.title

    GlassHairline { radius: root.radius; catchLight: true }
    RowLayout {
        id: row
        x: DS.Space.sm
        y: 10
        width: root.width - 2 * x
        spacing: DS.Space.sm

        MascotMedallion { size: 46 }
        ColumnLayout {
            spacing: 3

            TextLabel {
                Layout.fillWidth: true
                text: root.model.title
                font: DS.font(14, Font.DemiBold)
                wraps: !root.model.isSignedIn
            }
            TextLabel {
                Layout.fillWidth: true
                visible: root.model.isSignedIn
                text: root.model.signedInEmail
                font: DS.Typo.secondary
                color: DS.Color.secondary
            }
            TextLabel {
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.storageWarning
                font: DS.Typo.caption
                color: DS.Color.orange
                wraps: true
            }
        }
        PushButton {
            objectName: "account-sign-out-button"
            visible: root.model.isSignedIn
            text: "Sign Out"
            size: "small"
            font: DS.Typo.label
            onClicked: root.model.signOut()
        }
        PushButton {
            objectName: "account-sign-in-button"
            visible: !root.model.isSignedIn
            text: "Sign In…"
            size: "small"
            kind: "prominent"
            onClicked: root.model.isSheetPresented = true
        }
    }
    Sheet {
        visible: root.visible && root.model.isSheetPresented
        onAboutToShow: form.setSource("SupabaseSignInSheet.qml", { model: root.model })
        onClosed: root.model.isSheetPresented = false

        Loader { id: form; anchors.fill: parent; focus: true }
    }
}
