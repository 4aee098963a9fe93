import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The active brain, and the buttons for feedback and for choosing a brain.
Rectangle {
    id: root

    required property SettingsRootModel model

    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: DS.alpha(DS.Color.primary, 0.05)
    border.width: 0.5
    border.color: DS.alpha(DS.Color.primary, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: DS.Space.sm
        anchors.rightMargin: DS.Space.sm
        spacing: DS.Space.xs

        RowLayout {
            spacing: 6
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: "Active Model " + root.model.activeModelName
                + (root.model.isActiveModelReady ? "" : ", not ready")
            Accessible.description: root.model.activeModelStatus

            StatusDot { color: root.model.isActiveModelReady ? DS.Color.green : DS.Color.orange }
            TextLabel {
                objectName: "header-active-model"
                Layout.fillWidth: true
                text: "Active Model: " + root.model.activeModelName
                font: DS.mono(11, Font.DemiBold)

                Tooltip { text: root.model.activeModelStatus }
            }
        }
        PushButton {
            objectName: "header-leave-beta-feedback-button"
            size: "small"
            text: root.model.review.hasSubmittedReview ? "Beta Review ✓" : "Leave Beta Feedback"
            Accessible.name: "Leave Beta Feedback"
            Accessible.description: "Opens the Velmora Beta Review and Feedback form"
            onClicked: root.model.review.isPresented = true
        }
        PushButton {
            objectName: "header-select-models-button"
            size: "small"
            text: "Select Models"
            Accessible.name: "Select AI Models"
            Accessible.description: "Opens the Select Models tab to configure local or cloud AI brains"
            onClicked: root.model.nav.selectTitle("Select Models")
        }
    }
}
