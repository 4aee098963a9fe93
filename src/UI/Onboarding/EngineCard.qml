pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Mascot
import Velmora.Onboarding

/// Step one: the engine check of this computer, line by line.
ColumnLayout {
    id: root

    required property EngineBootstrapper bootstrapper

    spacing: DS.Space.md
    Component.onCompleted: bootstrapper.start()

    Item { Layout.fillHeight: true }
    MascotMedallion {
        id: medallion
        objectName: "onboarding-medallion"
        Layout.alignment: Qt.AlignHCenter
        size: 72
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

            TextLabel {
                objectName: "onboarding-engine-headline"
                Layout.fillWidth: true
                text: root.bootstrapper.headline
                font: DS.Typo.secondary
                color: DS.Color.secondary
            }
            TextLabel {
                text: Math.round(root.bootstrapper.progress * 100) + "%"
                font: DS.mono(11)
                color: DS.Color.tertiary
            }
        }
        ProgressTrack {
            progress: root.bootstrapper.progress
            Accessible.description: Math.trunc(progress * 100) + " percent. " + root.bootstrapper.headline
        }
        Column {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            spacing: 2

            Repeater {
                model: root.bootstrapper.recentLineRows

                Row {
                    id: line

                    required property var modelData

                    width: parent.width
                    spacing: DS.Space.xs
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.key + ": " + modelData.value

                    TextLabel {
                        text: (line.modelData.key + "       ").slice(0, 7)
                        font: DS.mono(11)
                        color: DS.Color.tertiary
                        Accessible.ignored: true
                    }
                    TextLabel {
                        width: line.width - x
                        text: line.modelData.value
                        font: DS.mono(11)
                        color: DS.Color.secondary
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
    Item { Layout.fillHeight: true }
}
