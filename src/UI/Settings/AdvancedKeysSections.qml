pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The keys, the review webhook and the experimental voice, on the "Advanced" page. Built a frame after the page's
/// first sections, so that no step of its build holds the main thread for long.
ColumnLayout {
    id: section

    /// The "Advanced" page, whose model these sections use.
    required property AdvancedSettingsView page

    component KeyField: InsetTextField {
        Layout.preferredWidth: 260
        Layout.fillWidth: false
        font: DS.mono(11)
    }

    spacing: 20

    FormSection {
        title: "Velmora Cloud & Hidden Model Keys"

        FormRow {
            title: "Claude Haiku 5.5 Key"

            KeyStatusLine {
                objectName: "advanced-anthropic-status"
                Layout.fillWidth: false
                Layout.maximumWidth: 360
                status: section.page.model.anthropicStatus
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
                    text: section.page.model.geminiKey
                    onTextEdited: section.page.model.geminiKey = text
                }
                KeyStatusLine {
                    objectName: "advanced-gemini-key-status"
                    Layout.maximumWidth: 260
                    status: section.page.model.geminiKeyStatus
                    font: DS.font(10)
                }
            }
        }
        FormRow {
            title: "Google Cloud Project"

            TextLabel {
                objectName: "advanced-cloud-project"
                text: section.page.model.cloudProject
                font: DS.mono(11)
                color: DS.Color.secondary
            }
        }
        FormRow {
            title: "Router Base URL"

            KeyField {
                identifier: "advanced-quillo-url"
                placeholder: "https://generativelanguage.googleapis.com/v1beta/openai"
                text: section.page.model.routerURL
                onTextEdited: section.page.model.routerURL = text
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
                    text: section.page.model.routerKey
                    onTextEdited: section.page.model.routerKey = text
                }
                KeyStatusLine {
                    objectName: "advanced-quillo-key-status"
                    Layout.maximumWidth: 260
                    status: section.page.model.routerKeyStatus
                    font: DS.font(10)
                }
            }
        }
        FormRow {
            title: "Target Model"

            KeyField {
                identifier: "advanced-quillo-model"
                placeholder: "gemini-3.8-flash"
                text: section.page.model.routerModel
                onTextEdited: section.page.model.routerModel = text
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
                text: section.page.model.webhookURL
                onTextEdited: section.page.model.webhookURL = text
            }
        }
    }

    FormSection {
        Disclosure {
            title: "Advanced Experimental Voice"
            identifier: "advanced-experimental-voice-disclosure"
            isExpanded: section.page.model.isExperimentalVoiceExpanded
            onSwitched: expanded => section.page.model.isExperimentalVoiceExpanded = expanded

            Toggle {
                objectName: "advanced-fish-toggle"
                Layout.fillWidth: true
                text: "Enable Fish Audio (Fish AI) Override"
                isOn: section.page.model.fishEnabled
                onSwitched: on => section.page.model.fishEnabled = on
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
                        text: section.page.model.fishKey
                        onTextEdited: section.page.model.fishKey = text
                        onSubmitted: section.page.model.verifyFish()
                    }
                    KeyStatusLine {
                        objectName: "advanced-fish-key-status"
                        Layout.maximumWidth: 260
                        status: section.page.model.fishKeyStatus
                        font: DS.font(10)
                    }
                }
            }
            FormRow {
                title: "Reference Voice Model ID"

                KeyField {
                    identifier: "advanced-fish-model-id"
                    placeholder: "e.g. 7f92f8afb8ec43bf81429cc1c9199cb1"
                    text: section.page.model.fishModelID
                    onTextEdited: section.page.model.fishModelID = text
                    onSubmitted: section.page.model.verifyFish()
                }
            }
            FormRow {
                title: "Connection Status"

                KeyStatusLine {
                    objectName: "advanced-fish-status"
                    Layout.fillWidth: false
                    Layout.maximumWidth: 300
                    status: section.page.model.fishStatus
                }
                PushButton {
                    objectName: "advanced-fish-verify"
                    visible: section.page.model.isFishConfigured
                    size: "small"
                    text: "Verify"
                    onClicked: section.page.model.verifyFish()
                }
            }
        }
    }
}
