import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Onboarding

/// The wizard: the card of the current step, sliding in the direction of the last move, over the bar that moves on.
FocusScope {
    id: root

    required property OnboardingViewModel model
    readonly property OnboardingModel wizard: model.model
    readonly property bool isLastStep: wizard.step === wizard.stepCount - 1

    // The incoming card goes into the slot that is free; the other holds the outgoing card until it has left.
    property Loader current: first
    property Loader leaving: second

    function showCard() {
        const cards = [
            ["EngineCard.qml", { bootstrapper: wizard.bootstrapper }],
            ["IdentityCard.qml", { wizard: wizard }],
            ["GroundingCard.qml", { model: model }],
            ["AppAccessCard.qml", { model: model }],
            ["HotkeyTestCard.qml", { model: model }]
        ]
        const [file, properties] = cards[wizard.step]
        slide.stop()
        leaving = current
        current = current === first ? second : first
        current.setSource(Qt.resolvedUrl(file), properties)
    }

    focus: true
    Component.onCompleted: showCard()
    // Return is the Continue button's wherever the keyboard is, as a default button's is; a legal sheet takes its own.
    Keys.onReturnPressed: wizard.advance()
    Keys.onEnterPressed: wizard.advance()

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: root.wizard.presentedLegal === ""
        onActivated: root.wizard.advance()
    }

    OnboardingBackground { anchors.fill: parent }

    Item {
        id: cardArea
        anchors.fill: parent
        anchors.topMargin: DS.Space.xl
        anchors.leftMargin: DS.Space.xl
        anchors.rightMargin: DS.Space.xl
        anchors.bottomMargin: bar.height
        clip: true

        Loader {
            id: first
            width: cardArea.width
            height: cardArea.height
            enabled: root.current === this
            z: enabled ? 1 : 0
        }
        Loader {
            id: second
            width: cardArea.width
            height: cardArea.height
            enabled: root.current === this
            z: enabled ? 1 : 0
        }
    }

    // Forward, the new card comes in from the trailing edge as the old one leaves by the leading edge; Back mirrors it.
    // With reduced motion the two only cross-fade.
    ParallelAnimation {
        id: slide

        readonly property real travel: DS.reducesMotion ? 0 : (root.wizard.direction >= 0 ? 1 : -1) * cardArea.width
        readonly property int duration: DS.reducesMotion ? DS.Motion.fade.duration : DS.Motion.page.duration

        NumberAnimation {
            target: root.current
            property: "x"
            from: slide.travel
            to: 0
            duration: slide.duration
            easing: DS.Motion.page.easing
        }
        NumberAnimation {
            target: root.current
            property: "opacity"
            from: 0
            to: 1
            duration: slide.duration
        }
        NumberAnimation {
            target: root.leaving
            property: "x"
            to: -slide.travel
            duration: slide.duration
            easing: DS.Motion.page.easing
        }
        NumberAnimation {
            target: root.leaving
            property: "opacity"
            to: 0
            duration: slide.duration
        }
        onFinished: root.leaving.source = ""
    }
    Connections {
        target: root.wizard

        function onStepChanged() {
            root.forceActiveFocus()
            root.showCard()
            slide.start()
        }
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 64

        Rectangle {
            width: parent.width
            height: 0.5
            color: DS.alpha(DS.Color.primary, 0.12)
        }
        StepDots {
            anchors.centerIn: parent
            count: root.wizard.stepCount
            index: root.wizard.step
        }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: DS.Space.lg
            anchors.rightMargin: DS.Space.lg

            PushButton {
                objectName: "onboarding-back"
                text: "Back"
                size: "large"
                enabled: root.wizard.step > 0
                opacity: root.wizard.step > 0 ? 1 : 0
                Accessible.name: "Back to previous onboarding step"
                Accessible.description: "Returns to the previous setup card"
                onClicked: root.wizard.goBack()
            }
            Item { Layout.fillWidth: true }
            PushButton {
                objectName: root.isLastStep ? "onboarding-launch" : "onboarding-continue"
                text: root.isLastStep ? "Launch Assistant" : "Continue"
                kind: "prominent"
                size: "large"
                enabled: root.wizard.canContinue
                Accessible.name: root.isLastStep ? "Launch Assistant" : "Continue to next onboarding step"
                Accessible.description: !root.wizard.canContinue
                    ? "Complete the required fields on this card to continue"
                    : root.isLastStep ? "Completes setup and opens Velmora" : "Advances to the next setup card"
                onClicked: root.wizard.advance()
            }
        }
    }

}
