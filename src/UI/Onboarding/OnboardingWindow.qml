import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Onboarding

Window {
    id: root

    required property OnboardingViewModel model

    title: "Welcome to Velmora"
    width: DS.Size.onboardingWindow.width
    height: DS.Size.onboardingWindow.height
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog
    color: DS.Color.window

    OnboardingView {
        anchors.fill: parent
        model: root.model
    }
}
