pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

FormPage {
    id: root

    required property AdvancedSettingsModel model

    partFrames: 2
    objectName: "advanced-page"

    FormSection {
        title: "Model Telemetry & Evaluation"

        Disclosure {
            title: "Model Accuracy & Latency Telemetry"
            identifier: "advanced-training-evaluation-disclosure"
            isExpanded: root.model.isTrainingEvalExpanded
            onSwitched: expanded => root.model.isTrainingEvalExpanded = expanded

            Loader {
                readonly property bool isDue: root.shownFrames >= 1 && root.model.scorecardView !== ""

                Layout.fillWidth: true
                onIsDueChanged: if (isDue) setSource("qrc:/qt/qml/Velmora/" + root.model.scorecardView + ".qml",
                                                     { model: root.model.scorecardModel })
            }
        }
    }

    FormSection {
        title: "Local Engine & Ears"

        FormRow {
            title: "Popup Close Behavior"

            Picker {
                objectName: "advanced-command-bar-dismiss-behavior"
                Layout.minimumWidth: 180
                options: root.model.dismissBehaviors
                value: root.model.dismissBehavior
                Accessible.name: "Popup Close Behavior"
                onPicked: behavior => root.model.dismissBehavior = behavior
            }
        }
        FormRow {
            title: "File Download & Delete Policy"

            Picker {
                objectName: "advanced-file-permission-mode"
                Layout.minimumWidth: 180
                options: root.model.filePolicies
                value: root.model.filePolicy
                Accessible.name: "File Download & Delete Policy"
                onPicked: policy => root.model.filePolicy = policy
            }
        }
        Toggle {
            objectName: "advanced-keep-warm"
            Layout.fillWidth: true
            text: "Keep brain warm in unified memory"
            help: "When off, the local brain unloads after 10 minutes of inactivity to return memory to macOS."
            isOn: root.model.keepBrainWarm
            onSwitched: on => root.model.keepBrainWarm = on
        }
        Toggle {
            objectName: "advanced-final-word-grace"
            Layout.fillWidth: true
            text: "Final-word grace period (150 ms)"
            help: root.model.finalWordGraceHelp
            isOn: root.model.finalWordGrace
            onSwitched: on => root.model.finalWordGrace = on
        }
    }

    PagePart { page: root; frame: 2; view: Qt.resolvedUrl("AdvancedKeysSections.qml") }
}
