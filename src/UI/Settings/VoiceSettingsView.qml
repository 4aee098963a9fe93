pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

FormPage {
    id: root

    required property VoiceSettingsModel model

    readonly property var toneColors: ({
        good: DS.Color.green,
        busy: DS.Color.orange,
        broken: DS.Color.orange,
        neutral: DS.Color.secondary
    })

    FormSection {
        title: "Open-Source Voice Catalog (GitHub Ultra-Light TTS)"

        Toggle {
            objectName: "voice-speak-replies"
            Layout.fillWidth: true
            text: "Speak replies aloud"
            isOn: root.model.speakReplies
            Accessible.name: "Speak replies aloud"
            Accessible.description: "Toggles automatic spoken audio responses from Velmora"
            onSwitched: on => root.model.speakReplies = on
        }
        FormRow {
            title: "Voice Model"

            Picker {
                objectName: "voice-picker"
                // Wider where the chosen voice cannot speak, so that the one that speaks in its place is named.
                Layout.preferredWidth: Math.max(320, implicitWidth)
                Layout.maximumWidth: Math.max(320, implicitWidth)
                Layout.minimumWidth: 160
                options: root.model.voiceOptions
                value: root.model.voiceID
                Accessible.name: "Voice selection"
                Accessible.description: "Choose a local open-source neural voice or macOS system voice"
                onPicked: id => root.model.voiceID = id
            }
        }
        RowLayout {
            id: selected

            readonly property var voice: root.model.selectedVoice

            objectName: "voice-selected-line"
            Layout.fillWidth: true
            visible: voice.family !== undefined
            spacing: 6

            SymbolLabel {
                symbol: "cpu.fill"
                text: selected.voice.family ?? ""
                font: DS.mono(10.5, Font.DemiBold)
                color: DS.Color.accent
            }
            TextLabel {
                text: "·"
                color: DS.Color.tertiary
            }
            TextLabel {
                Layout.fillWidth: true
                text: selected.voice.repository ?? ""
                font: DS.mono(10.5)
                color: DS.Color.secondary
            }
            Badge {
                text: selected.voice.size ?? ""
                font: DS.mono(10, Font.DemiBold)
                textColor: DS.Color.secondary
                tint: DS.Color.primary
                fillOpacity: 0.06
                radius: DS.Radius.pill
                horizontalPadding: 6
            }
        }
    }

    FormSection {
        title: "1-Click Voice Persona Presets"

        // One row that scrolls sideways; a chevron at an edge says that more lies beyond it, and goes there.
        Item {
            Layout.fillWidth: true
            implicitHeight: presets.implicitHeight

            Flickable {
                id: presets

                function step(direction) {
                    const target = Math.max(0, Math.min(contentWidth - width, contentX + direction * width * 0.6))
                    if (DS.reducesMotion)
                        contentX = target
                    else
                        slide.restart(target)
                }

                objectName: "voice-presets"
                anchors.fill: parent
                implicitHeight: chips.implicitHeight + 4
                contentWidth: chips.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                NumberAnimation {
                    id: slide

                    function restart(to) {
                        stop()
                        slide.to = to
                        start()
                    }

                    target: presets
                    property: "contentX"
                    duration: 200
                    easing.type: Easing.OutCubic
                }
                Row {
                    id: chips
                    y: 2
                    spacing: 6

                    Repeater {
                        model: root.model.presets

                        PersonaPresetChip {
                            required property var modelData

                            preset: modelData
                            isActive: root.model.personaPreset === modelData.id
                            onClicked: root.model.applyPreset(modelData.id)
                        }
                    }
                }
            }
            component EdgeChevron: SymbolButton {
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                padding: 0
                background: Rectangle {
                    radius: 11
                    color: DS.Color.window
                    border.width: 0.5
                    border.color: DS.alpha(DS.Color.primary, 0.2)
                }
            }
            EdgeChevron {
                objectName: "voice-presets-back"
                x: 2
                visible: presets.contentX > 1
                symbol: "chevron.left"
                help: "Earlier presets"
                onClicked: presets.step(-1)
            }
            EdgeChevron {
                objectName: "voice-presets-more"
                x: parent.width - width - 2
                visible: presets.contentX < presets.contentWidth - presets.width - 1
                symbol: "chevron.right"
                help: "More presets"
                onClicked: presets.step(1)
            }
        }
    }

    FormSection {
        title: "Voice Customizer Studio (Timbre, Pitch & Style Blending)"

        FormRow {
            title: "Speaking rate"

            ValueSlider {
                objectName: "voice-rate-slider"
                from: 0.7
                to: 1.5
                stepSize: 0.05
                value: root.model.speechRate
                Accessible.name: "Speaking rate: " + root.model.rateAccessibleValue
                Accessible.description: "Adjusts how fast Velmora speaks replies from 0.7x to 1.5x"
                onMoved: root.model.speechRate = value
            }
            ValueText {
                text: root.model.rateText
                Accessible.ignored: true
            }
        }
        FormRow {
            title: "Pitch shift"

            ValueSlider {
                objectName: "voice-pitch-slider"
                from: -6
                to: 6
                stepSize: 0.5
                value: root.model.pitch
                Accessible.name: "Voice pitch shift in semitones"
                onMoved: root.model.pitch = value
            }
            ValueText { text: root.model.pitchText }
        }
        FormRow {
            title: "Warmth & timbre"

            ValueSlider {
                objectName: "voice-warmth-slider"
                from: -1
                to: 1
                stepSize: 0.1
                value: root.model.warmth
                Accessible.name: "Voice warmth and timbre"
                onMoved: root.model.warmth = value
            }
            ValueText {
                text: root.model.warmthText
                font: DS.mono(10.5, Font.Medium)
            }
        }
        FormRow {
            title: "Expressiveness"

            ValueSlider {
                objectName: "voice-expressiveness-slider"
                from: 0.5
                to: 1.5
                stepSize: 0.05
                value: root.model.expressiveness
                Accessible.name: "Voice expressiveness"
                onMoved: root.model.expressiveness = value
            }
            ValueText { text: root.model.expressivenessText }
        }
        FormRow {
            title: "Style-Vector Voice Blend"

            Picker {
                objectName: "voice-blend-picker"
                Layout.preferredWidth: 180
                options: root.model.blendOptions
                value: root.model.blendVoiceID
                Accessible.name: "Secondary Voice"
                onPicked: id => root.model.blendVoiceID = id
            }
            ValueSlider {
                objectName: "voice-blend-slider"
                implicitWidth: 90
                visible: root.model.blendVoiceID !== ""
                from: 0
                to: 0.5
                stepSize: 0.05
                value: root.model.blendMix
                onMoved: root.model.blendMix = value
            }
            ValueText {
                visible: root.model.blendVoiceID !== ""
                text: root.model.blendMixText
                font: DS.mono(10.5, Font.Medium)
                Layout.preferredWidth: 34
            }
        }
        FormRow {
            title: "Active Style Formula"

            TextLabel {
                objectName: "voice-blend-formula"
                text: root.model.blendFormula
                font: DS.mono(11, Font.DemiBold)
                color: DS.Color.accent
            }
            Item { Layout.fillWidth: true }
            PushButton {
                objectName: "voice-reset-customizer"
                text: "Reset Customizer"
                size: "small"
                onClicked: root.model.reset()
            }
        }
        FormRow {
            title: "Preview"

            PlaybackProgressRing {
                objectName: "voice-playback-ring"
                progress: root.model.playbackProgress
                isActive: root.model.isSpeaking
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Voice playback progress: " + (isActive ? Math.round(progress * 100) + " percent" : "Idle")
                Accessible.description: "Displays progress while playing the voice preview sample"

                Behavior on progress { NumberAnimation { duration: 50 } }
            }
            PushButton {
                objectName: "voice-stop-test"
                visible: root.model.isSpeaking
                text: "Stop"
                Accessible.name: "Stop voice preview"
                Accessible.description: "Stops playing the current voice sample"
                onClicked: root.model.stop()
            }
            PushButton {
                objectName: "voice-test-button"
                visible: !root.model.isSpeaking
                kind: "prominent"
                text: "Test Custom Voice"
                Accessible.name: "Test selected voice"
                Accessible.description: "Plays a sample phrase using the selected voice and custom timbre settings"
                onClicked: root.model.testVoice()
            }
        }
    }

    FormSection {
        title: "Engine Status"

        FormRow {
            title: "Active voice engine"

            RowLayout {
                objectName: "voice-engine-status"
                spacing: 6
                Layout.fillWidth: false
                Layout.maximumWidth: parent ? Math.round(parent.width * 0.68) : Infinity
                Accessible.role: Accessible.StaticText
                Accessible.name: "Active voice engine"
                Accessible.description: root.model.engineDescription

                StatusDot {
                    Layout.alignment: Qt.AlignTop | Qt.AlignLeft
                    Layout.topMargin: 4
                    color: root.toneColors[root.model.engineTone]
                }
                TextLabel {
                    Layout.fillWidth: true
                    text: root.model.engineDescription
                    font: DS.mono(11)
                    color: DS.Color.secondary
                    wraps: true
                    Accessible.ignored: true
                }
            }
        }
        FormRow {
            title: "System voice"

            SpeechModelLine {
                name: "voice-system"
                row: root.model.systemVoice
                toneColors: root.toneColors
                accessibleName: "System voice"
                downloadName: "Download the Piper voice"
                downloadHint: "A natural voice that speaks on this computer when no other voice engine can"
            }
        }
        FormRow {
            title: "Speech recognizer"

            ColumnLayout {
                spacing: 6

                Picker {
                    objectName: "voice-recognizer-picker"
                    Layout.alignment: Qt.AlignRight
                    Layout.preferredWidth: 320
                    Layout.maximumWidth: 320
                    Layout.minimumWidth: 160
                    options: root.model.recognizer.options
                    value: root.model.recognizer.chosen
                    Accessible.name: "Speech recognizer selection"
                    Accessible.description: "Choose the model that writes what you say, by its download size"
                    onPicked: id => root.model.recognizer.choose(id)
                }
                SpeechModelLine {
                    name: "voice-recognizer"
                    Layout.alignment: Qt.AlignRight
                    row: root.model.recognizer
                    toneColors: root.toneColors
                    accessibleName: "Speech recognizer"
                    downloadName: "Download the speech recognizer"
                    downloadHint: "It writes what you say more accurately than the built-in recognizer"
                }
            }
        }
        TextLabel {
            objectName: "voice-engine-note"
            Layout.fillWidth: true
            visible: root.model.engineNote !== ""
            text: root.model.engineNote
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
    }
}
