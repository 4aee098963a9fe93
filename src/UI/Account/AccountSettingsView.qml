import QtQuick
import QtQuick.Layouts
import Velmora.Account
import Velmora.Design

FormPage {
    id: root

    required property AccountViewModel model

    FormSection {
        title: "Velmora ID"

        AppleAccountHeaderCard {
            Layout.fillWidth: true
            model: root.model
        }
    }
}
