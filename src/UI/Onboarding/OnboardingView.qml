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

    function showCard() {
        const cards = [
            ["EngineCard.qml", { bootstrapper: wizard.bootstrapper }],
            ["IdentityCard.qml", { wizard: wizard }],
            ["GroundingCard.qml", { model: model }],
            ["AppAccessCard.qml", { model: model }],
            ["HotkeyTestCard.qml", { model: model }]
        ]
        const [file, properties] = cards[wizard.step]
        card.setSource(Qt.resolvedUrl(file), properties)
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

    Rectangle {
        anchors.fill: parent
        color: DS.isSnapshot ? DS.grey(DS.isDark ? 0.16 : 0.965) : DS.Color.window
    }

    Item {
        id: cardArea
        anchors.fill: parent
        anchors.topMargin: DS.Space.xl
        anchors.leftMargin: DS.Space.xl
        anchors.rightMargin: DS.Space.xl
        anchors.bottomMargin: bar.height
        clip: true

        Loader {
            id: card
            width: cardArea.width
            height: cardArea.height
        }
    }

    ParallelAnimation {
        id: slide

        NumberAnimation {
            target: card
            property: "x"
            from: DS.reducesMotion ? 0 : (root.wizard.direction >= 0 ? 1 : -1) * cardArea.width * 0.3
            to: 0
            duration: DS.reducesMotion ? 0 : DS.Motion.page.duration
            easing: DS.Motion.page.easing
        }
        NumberAnimation {
            target: card
            property: "opacity"
            from: 0
            to: 1
            duration: DS.reducesMotion ? DS.Motion.fade.duration : DS.Motion.page.duration
        }
    }
    Connections {
        target: root.wizard

        function onStepChanged() {
            root.forceActiveFocus()
            root.showCard()
            slide.restart()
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
