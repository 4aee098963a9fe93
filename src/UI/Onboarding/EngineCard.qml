pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Mascot
import Velmora.Onboarding

/// Step one: the engine check of this computer, line by line. The card scrolls where long lines make it taller than
/// the window, so that each line can be read to its end.
ScrollArea {
    id: root

    required property EngineBootstrapper bootstrapper
    // The speech models' lines, and their button, take the room of a larger medallion.
    readonly property bool offersSpeechModels: bootstrapper.speechModels !== null

    objectName: "onboarding-engine-card"
    Component.onCompleted: bootstrapper.start()

    ColumnLayout {
        Layout.fillWidth: true
        // At least as tall as the card, so that the spacers centre what fits.
        Layout.preferredHeight: Math.max(implicitHeight, root.height)
        spacing: root.offersSpeechModels ? DS.Space.sm : DS.Space.md

        Item { Layout.fillHeight: true; Layout.fillWidth: true }
        MascotMedallion {
            id: medallion
            objectName: "onboarding-medallion"
            Layout.alignment: Qt.AlignHCenter
            size: root.offersSpeechModels ? 40 : 72
            scale: DS.isSnapshot && !DS.reducesMotion ? 1.02 : 1
            Accessible.name: "Velmora mascot medallion"
            Accessible.description: root.bootstrapper.isFinished ? "Calibration complete" : "Calibrating"

            SequentialAnimation on scale {
                running: !DS.reducesMotion && !DS.isSnapshot && root.visible
                loops: Animation.Infinite

                NumberAnimation { from: 1; to: 1.02; duration: 2400; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.02; to: 1; duration: 2400; easing.type: Easing.InOutQuad }
            }
        }
        CardHeader {
            section: "Calibration"
            title: "Setting up Velmora"
            subtitle: "Tuning the brain and voice for this Mac."
        }
        Pill {
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: "Detected hardware"
            Accessible.description: root.bootstrapper.readout

            SymbolIcon { name: "cpu"; size: 11; color: DS.Color.secondary }
            TextLabel {
                text: root.bootstrapper.readout
                font: DS.mono(11)
                color: DS.Color.secondary
                Accessible.ignored: true
            }
        }
        ColumnLayout {
            Layout.preferredWidth: 400
            Layout.maximumWidth: 400
            Layout.alignment: Qt.AlignHCenter
            spacing: DS.Space.xs

            RowLayout {
                Layout.fillWidth: true

                CrossFadeLabel {
                    Layout.preferredWidth: 0
                    objectName: "onboarding-engine-headline"
                    Layout.fillWidth: true
                    text: root.bootstrapper.headline
                    font: DS.Typo.secondary
                    color: DS.Color.secondary
                }
                TextLabel {
                    Layout.minimumWidth: implicitWidth
                    text: Math.round(root.bootstrapper.progress * 100) + "%"
                    font: DS.mono(11)
                    color: DS.Color.tertiary
                }
            }
            ProgressTrack {
                progress: root.bootstrapper.progress
                Accessible.description: spokenValue + ". " + root.bootstrapper.headline
            }
            // The last four lines, oldest first: only the lines that come or go fade.
            ListArea {
                id: telemetry

                Layout.fillWidth: true
                // Four lines, or more where a long one wraps.
                Layout.preferredHeight: Math.max(60, contentHeight)
                interactive: false
                spacing: 2
                model: RecentEngineLines { bootstrapper: root.bootstrapper }

                // Without motion, and so in snapshots, a line comes and goes at once: a transition of no length still
                // leaves the leaving row over its neighbour for a frame.
                add: Transition {
                    enabled: !DS.reducesMotion

                    NumberAnimation { property: "opacity"; from: 0; to: 1; duration: DS.Motion.fade.duration }
                }
                remove: Transition {
                    enabled: !DS.reducesMotion

                    NumberAnimation { property: "opacity"; to: 0; duration: DS.Motion.fade.duration }
                }
                displaced: Transition {
                    enabled: !DS.reducesMotion

                    NumberAnimation { property: "y"; duration: DS.Motion.fade.duration }
                }

                delegate: Row {
                    id: line

                    required property string key
                    required property string value

                    width: ListView.view.width
                    spacing: DS.Space.xs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: key + ": " + value

                    TextLabel {
                        text: (line.key + "       ").slice(0, 7)
                        font: DS.mono(11)
                        color: DS.Color.tertiary
                        Accessible.ignored: true
                    }
                    TextLabel {
                        width: line.width - x
                        wraps: true
                        text: line.value
                        font: DS.mono(11)
                        color: DS.Color.secondary
                        Accessible.ignored: true
                    }
                }
            }
            // The recognizer's model and the system voice: a line for each, and one button for both.
            RowLayout {
                id: speechModels

                readonly property SpeechModelsSetup setup: root.bootstrapper.speechModels
                readonly property var toneColors: ({
                    good: DS.Color.green,
                    busy: DS.Color.accent,
                    broken: DS.Color.orange,
                    neutral: DS.Color.tertiary
                })

                objectName: "onboarding-speech-models"
                visible: setup !== null
                Layout.fillWidth: true
                Layout.topMargin: DS.Space.xxs
                spacing: DS.Space.sm

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    spacing: 2

                    Repeater {
                        model: speechModels.setup ? speechModels.setup.lines : []

                        ColumnLayout {
                            id: speechLine

                            required property var modelData

                            objectName: "onboarding-speech-model-" + modelData.id
                            Layout.fillWidth: true
                            spacing: 1
                            Accessible.role: Accessible.StaticText
                            Accessible.name: modelData.text

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6

                                StatusDot {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 4
                                    color: speechModels.toneColors[speechLine.modelData.tone]
                                }
                                TextLabel {
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: 0
                                    text: speechLine.modelData.text
                                    font: DS.mono(11)
                                    color: speechLine.modelData.tone === "broken" ? DS.Color.orange : DS.Color.secondary
                                    wraps: true
                                    Accessible.ignored: true
                                }
                            }
                            // A thin line of progress under a model that comes.
                            Rectangle {
                                visible: speechLine.modelData.isBusy
                                Layout.leftMargin: 12
                                Layout.fillWidth: true
                                implicitHeight: 2
                                radius: 1
                                color: DS.alpha(DS.Color.primary, 0.08)

                                Rectangle {
                                    width: Math.max(parent.width * speechLine.modelData.fraction, 2)
                                    height: parent.height
                                    radius: 1
                                    color: DS.Color.accent
                                }
                            }
                        }
                    }
                }
                PushButton {
                    objectName: "onboarding-speech-models-action"
                    visible: speechModels.setup !== null && speechModels.setup.actionTitle !== ""
                    size: "small"
                    text: speechModels.setup ? speechModels.setup.actionTitle : ""
                    Accessible.name: text === "Cancel" ? "Cancel the downloads" : text
                    Accessible.description: speechModels.setup ? speechModels.setup.purpose : ""
                    onClicked: speechModels.setup.act()
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
