import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Onboarding

/// The wizard's window: no title bar of its own, the cards reaching to every edge, a close control in the corner, and
/// moved by dragging any part that is not a control.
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
    flags: Qt.Dialog | Qt.FramelessWindowHint
    // With a compositor the rounded glass shows what lies behind it at its corners.
    color: DS.hasCompositor() ? "transparent" : DS.Color.glass

    DragHandler {
        target: null
        onActiveChanged: if (active) root.startSystemMove()
    }
    OnboardingView {
        anchors.fill: parent
        model: root.model
    }
    SymbolButton {
        objectName: "onboarding-close"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: DS.Space.xs
        implicitWidth: 22
        implicitHeight: 22
        symbol: "xmark"
        symbolSize: 10
        weight: Font.DemiBold
        help: "Close"
        Accessible.description: "Closes setup; it opens again at the next start"
        onClicked: root.close()
    }
}
