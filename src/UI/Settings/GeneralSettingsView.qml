import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings
import Velmora.Shortcuts

FormPage {
    id: root

    required property GeneralSettingsModel model

    FormSection {
        title: "App Version & Auto-Update"
        footer: root.model.updateProblem

        FormRow {
            title: "Current Version"

            TextLabel {
                objectName: "general-current-app-version"
                text: root.model.versionLabel
                font: DS.mono(11, Font.Medium)
            }
            PushButton {
                visible: root.model.updateTitle !== ""
                kind: "prominent"
                size: "small"
                text: root.model.updateTitle
                font: DS.mono(11, Font.DemiBold)
                Accessible.name: "Update to version " + root.model.updateVersion
                Accessible.description: "Downloads, installs, and relaunches Velmora"
                onClicked: root.model.installUpdate()
            }
            PushButton {
                objectName: "general-check-for-updates"
                visible: root.model.updateTitle === ""
                size: "small"
                text: root.model.isCheckingForUpdates ? "Checking…" : "Check for Updates…"
                Accessible.name: "Check for Updates"
                Accessible.description: "Checks whether a newer version of Velmora is available"
                onClicked: root.model.checkForUpdates()
            }
        }
    }
    FormSection {
        title: "Shortcut & Mode"

        ColumnLayout {
            spacing: DS.Space.xxs

            FormRow {
                title: "Popup & Hold-to-Talk Shortcut"

                TextLabel {
                    objectName: "general-no-global-shortcut"
                    visible: root.model.missingKeysText !== "" && !root.model.isRecording
                    text: root.model.missingKeysText
                    font: DS.mono(11, Font.Medium)
                    color: DS.Color.orange
                }
                TactileKeycapView {
                    visible: !root.model.isRecording && root.model.missingKeysText === ""
                    keys: root.model.keycapLabels
                    isPressed: root.model.isHotKeyHeld
                    Accessible.name: "Active shortcut"
                    Accessible.description: root.model.keysText
                }
                TextLabel {
                    visible: !root.model.isRecording && root.model.missingKeysText === ""
                    text: root.model.keysText
                    font: DS.mono(11, Font.Medium)
                    color: DS.Color.secondary
                    Accessible.ignored: true
                }
                PushButton {
                    objectName: "general-record-shortcut"
                    visible: !root.model.isRecording && !root.model.needsDesktopShortcut
                    size: "small"
                    text: "Record Shortcut…"
                    Accessible.name: "Record new Hold-to-Talk shortcut"
                    Accessible.description: "Press a new modifier and key combination, or press Escape to cancel"
                    onClicked: root.model.startRecording()
                }
                TextLabel {
                    visible: root.model.isRecording
                    text: "Press new shortcut…"
                    font: DS.mono(11, Font.Medium)
                    color: DS.Color.accent
                    Accessible.name: "Listening for new shortcut keys"
                }
                PushButton {
                    visible: root.model.isRecording
                    size: "small"
                    text: "Cancel"
                    Accessible.name: "Cancel shortcut recording"
                    Accessible.description: "Stops recording and keeps " + root.model.keysText
                    onClicked: root.model.cancelRecording()
                }
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.shortcutHint
                font: DS.Typo.caption
                color: DS.Color.secondary
                wraps: true
            }
            DesktopShortcutPanel {
                Layout.fillWidth: true
                Layout.topMargin: DS.Space.xxs
                visible: root.model.needsDesktopShortcut
                model: root.model.desktopShortcut
            }
            TextLabel {
                objectName: "general-shortcut-note"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.recorderNote
                font: DS.Typo.caption
                color: DS.Color.orange
                wraps: true
            }
        }
        FormRow {
            title: "Popup Close Behavior"

            Picker {
                objectName: "general-command-bar-dismiss-behavior"
                options: root.model.dismissOptions
                value: root.model.dismissBehavior
                Accessible.name: "Popup Close Behavior"
                Accessible.description: "Choose when the floating Command Bar closes"
                onPicked: value => root.model.dismissBehavior = value
            }
        }
        FormRow {
            title: "Default mode"

            Picker {
                objectName: "general-default-mode"
                options: root.model.modeOptions
                value: root.model.mode
                Accessible.name: "Default assistant mode"
                Accessible.description: "Selects the default mode used when opening the Command Bar"
                onPicked: value => root.model.mode = value
            }
        }
        FormRow {
            title: "Launch Velmora at login"
            subtitle: root.model.launchAtLoginProblem

            Toggle {
                objectName: "general-launch-at-login"
                isOn: root.model.launchAtLogin
                Accessible.name: "Launch Velmora at login"
                Accessible.description: "Automatically starts Velmora when you log in to your Mac"
                onSwitched: on => root.model.launchAtLogin = on
            }
        }
        FormRow {
            title: "Project Co-Pilot"
            subtitle: root.model.coPilotStatus

            PushButton {
                objectName: "general-copilot-preview"
                visible: root.model.canPreviewCoPilot
                size: "small"
                text: "Preview Pill"
                Accessible.name: "Preview the Co-Pilot pill"
                Accessible.description: "Shows the Co-Pilot's offer for the watched folder now"
                onClicked: root.model.previewCoPilot()
            }
            Toggle {
                objectName: "general-copilot-enabled"
                isOn: root.model.coPilotEnabled
                Accessible.name: "Project Co-Pilot"
                onSwitched: on => root.model.coPilotEnabled = on
            }
        }
    }
    FormSection {
        title: "Active Configuration"

        FormRow {
            title: "Selected AI Brain"

            TextLabel { text: root.model.selectedBrainName; font: DS.Typo.bodyMedium }
        }
        FormRow {
            title: "Voice Output"

            TextLabel { text: root.model.voiceOutput; font: DS.Typo.secondary; color: DS.Color.secondary }
        }
    }
    FormSection {
        title: "Privacy & Setup"

        FormRow {
            title: "App access"

            TextLabel { text: root.model.appAccessText; font: DS.Typo.secondary; color: DS.Color.secondary }
        }
        FormRow {
            title: "Pending setup upload"

            TextLabel { text: root.model.pendingUploadText; font: DS.mono(11); color: DS.Color.secondary }
        }
        FormRow {
            title: "First-run setup"

            PushButton {
                text: "Show Onboarding…"
                Accessible.name: "Show Onboarding Wizard"
                Accessible.description: "Re-opens the 5-step Velmora setup wizard"
                onClicked: root.model.showOnboarding()
            }
        }
    }
}
