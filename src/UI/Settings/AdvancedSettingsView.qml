pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

FormPage {
    id: root

    required property AdvancedSettingsModel model

    component KeyField: InsetTextField {
        Layout.preferredWidth: 260
        Layout.fillWidth: false
        font: DS.mono(11)
    }

    FormSection {
        title: "Model Telemetry & Evaluation"

        Disclosure {
            title: "Model Accuracy & Latency Telemetry"
            identifier: "advanced-training-evaluation-disclosure"
            isExpanded: root.model.isTrainingEvalExpanded
            onSwitched: expanded => root.model.isTrainingEvalExpanded = expanded

            Loader {
                Layout.fillWidth: true
                active: root.model.scorecardView !== ""
                Component.onCompleted: if (active) setSource("qrc:/qt/qml/Velmora/" + root.model.scorecardView + ".qml",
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
                Layout.preferredWidth: 340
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
                Layout.preferredWidth: 340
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

    FormSection {
        title: "Velmora Cloud & Hidden Model Keys"

        FormRow {
            title: "Claude Haiku 5.5 Key"

            KeyStatusLine {
                objectName: "advanced-anthropic-status"
                Layout.fillWidth: false
                Layout.maximumWidth: 360
                status: root.model.anthropicStatus
                font: DS.mono(11, Font.Medium)
            }
        }
        FormRow {
            title: "Gemini Auth API Key"

            ColumnLayout {
                Layout.fillWidth: false
                spacing: 4

                KeyField {
                    identifier: "advanced-gemini-auth-key"
                    isSecure: true
                    placeholder: "AIza… (Google AI Studio Auth Key)"
                    text: root.model.geminiKey
                    onTextEdited: root.model.geminiKey = text
                }
                KeyStatusLine {
                    objectName: "advanced-gemini-key-status"
                    Layout.maximumWidth: 260
                    status: root.model.geminiKeyStatus
                    font: DS.font(10)
                }
            }
        }
        FormRow {
            title: "Google Cloud Project"

            TextLabel {
                objectName: "advanced-cloud-project"
                text: root.model.cloudProject
                font: DS.mono(11)
                color: DS.Color.secondary
            }
        }
        FormRow {
            title: "Router Base URL"

            KeyField {
                identifier: "advanced-quillo-url"
                placeholder: "https://generativelanguage.googleapis.com/v1beta/openai"
                text: root.model.routerURL
                onTextEdited: root.model.routerURL = text
            }
        }
        FormRow {
            title: "Router API Key"

            ColumnLayout {
                Layout.fillWidth: false
                spacing: 4

                KeyField {
                    identifier: "advanced-quillo-key"
                    isSecure: true
                    placeholder: "AIza… or sk-…"
                    text: root.model.routerKey
                    onTextEdited: root.model.routerKey = text
                }
                KeyStatusLine {
                    objectName: "advanced-quillo-key-status"
                    Layout.maximumWidth: 260
                    status: root.model.routerKeyStatus
                    font: DS.font(10)
                }
            }
        }
        FormRow {
            title: "Target Model"

            KeyField {
                identifier: "advanced-quillo-model"
                placeholder: "gemini-3.8-flash"
                text: root.model.routerModel
                onTextEdited: root.model.routerModel = text
            }
        }
    }

    FormSection {
        title: "Beta Review Webhook"

        FormRow {
            title: "Google Sheets Review Webhook"

            KeyField {
                identifier: "advanced-beta-review-webhook-url"
                placeholder: "https://script.google.com/macros/s/…/exec"
                text: root.model.webhookURL
                onTextEdited: root.model.webhookURL = text
            }
        }
    }

    FormSection {
        Disclosure {
            title: "Advanced Experimental Voice"
            identifier: "advanced-experimental-voice-disclosure"
            isExpanded: root.model.isExperimentalVoiceExpanded
            onSwitched: expanded => root.model.isExperimentalVoiceExpanded = expanded

            Toggle {
                objectName: "advanced-fish-toggle"
                Layout.fillWidth: true
                text: "Enable Fish Audio (Fish AI) Override"
                isOn: root.model.fishEnabled
                onSwitched: on => root.model.fishEnabled = on
            }
            FormRow {
                title: "Fish Audio API Key"

                ColumnLayout {
                    Layout.fillWidth: false
                    spacing: 4

                    KeyField {
                        identifier: "advanced-fish-api-key"
                        isSecure: true
                        placeholder: "Enter API key"
                        text: root.model.fishKey
                        onTextEdited: root.model.fishKey = text
                        onSubmitted: root.model.verifyFish()
                    }
                    KeyStatusLine {
                        objectName: "advanced-fish-key-status"
                        Layout.maximumWidth: 260
                        status: root.model.fishKeyStatus
                        font: DS.font(10)
                    }
                }
            }
            FormRow {
                title: "Reference Voice Model ID"

                KeyField {
                    identifier: "advanced-fish-model-id"
                    placeholder: "e.g. 7f92f8afb8ec43bf81429cc1c9199cb1"
                    text: root.model.fishModelID
                    onTextEdited: root.model.fishModelID = text
                    onSubmitted: root.model.verifyFish()
                }
            }
            FormRow {
                title: "Connection Status"

                KeyStatusLine {
                    objectName: "advanced-fish-status"
                    Layout.fillWidth: false
                    Layout.maximumWidth: 300
                    status: root.model.fishStatus
                }
                PushButton {
                    objectName: "advanced-fish-verify"
                    visible: root.model.isFishConfigured
                    size: "small"
                    text: "Verify"
                    onClicked: root.model.verifyFish()
                }
            }
        }
    }
}
