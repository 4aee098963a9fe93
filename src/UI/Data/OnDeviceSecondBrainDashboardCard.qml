pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// What the second brain keeps about the user, to read and to edit: the profile, its facts and past exchanges.
Disclosure {
    id: root

    /// Shows only the first rows, for a page that is about to appear.
    property bool isStaged: false
    required property SecondBrainCardModel model
    readonly property var results: model.results

    identifier: "on-device-second-brain-disclosure"
    Accessible.name: "On-Device Second Brain"
    onIsExpandedChanged: if (isExpanded) model.loadDrafts()
    Component.onCompleted: if (isExpanded) model.loadDrafts()

    header: [
        SymbolIcon { name: "brain.head.profile"; size: 13; weight: Font.DemiBold; color: DS.Color.accent },
        TextLabel {
            Layout.fillWidth: true
            text: "On-Device Second Brain (Past Conversations & Profile on You)"
            font: DS.Typo.headline
        },
        Badge {
            objectName: "second-brain-memories-badge"
            text: "100% LOCAL · " + root.model.memoryCount + " MEMORIES"
            tint: DS.Color.green
            font: DS.mono(10, Font.DemiBold)
        }
    ]

    RowLayout {
        Layout.topMargin: 4
        spacing: DS.Space.xs

        SymbolIcon { name: "lock.laptopcomputer"; size: 12; weight: Font.DemiBold; color: DS.Color.green }
        TextLabel {
            objectName: "second-brain-storage-note"
            Layout.fillWidth: true
            text: root.model.storageNote
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
        Toggle {
            objectName: "second-brain-active-toggle"
            text: "Active"
            font: DS.Typo.caption
            isSmall: true
            isOn: root.model.isEnabled
            onSwitched: on => root.model.isEnabled = on
        }
        PushButton {
            objectName: "second-brain-reveal-button"
            size: "small"
            text: "Reveal Local Files"
            onClicked: root.model.revealFiles()
        }
    }
    FailureNote { objectName: "second-brain-failure"; text: root.model.failure }
    Divider { Layout.fillWidth: true }

    ColumnLayout {
        spacing: 6
        Layout.fillWidth: true

        Heading { text: root.model.profileHeading }
        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            ProfileField {
                title: "Your Name"
                placeholder: "Your Name"
                identifier: "second-brain-name-field"
                text: root.model.nameDraft
                onTextEdited: root.model.nameDraft = text
            }
            ProfileField {
                title: "Role / Current Focus"
                placeholder: "e.g. AI Builder & Creator"
                identifier: "second-brain-role-field"
                text: root.model.roleDraft
                onTextEdited: root.model.roleDraft = text
            }
            ProfileField {
                title: "Preferred Reply Style"
                placeholder: "e.g. Direct & concise"
                identifier: "second-brain-style-field"
                text: root.model.styleDraft
                onTextEdited: root.model.styleDraft = text
            }
            PushButton {
                objectName: "second-brain-save-profile"
                Layout.alignment: Qt.AlignBottom
                kind: "prominent"
                size: "small"
                text: "Save Profile"
                onClicked: root.model.saveProfile()
            }
        }
        RowLayout {
            spacing: 6
            Layout.fillWidth: true

            Picker {
                objectName: "second-brain-fact-category"
                Layout.preferredWidth: 170
                size: "small"
                options: root.model.categoryOptions
                value: root.model.newFactCategory
                Accessible.name: "Fact category"
                onPicked: value => root.model.newFactCategory = value
            }
            InsetTextField {
                identifier: "second-brain-fact-field"
                implicitHeight: 22
                font: DS.Typo.caption
                placeholder: "Add a personal memory or preference (e.g. I'm training Velmora Orvenn v1.1.0)…"
                text: root.model.newFactText
                onTextEdited: root.model.newFactText = text
                onSubmitted: root.model.addFact()
            }
            PushButton {
                objectName: "second-brain-add-fact"
                size: "small"
                text: "Add Fact"
                enabled: root.model.canAddFact
                onClicked: root.model.addFact()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            visible: facts.count > 0
            implicitHeight: factRows.implicitHeight + 16
            radius: 7
            color: DS.alpha(DS.Color.primary, 0.035)

            ColumnLayout {
                id: factRows
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 4

                Repeater {
                    id: facts
                    model: root.model.facts

                    RowLayout {
                        id: fact

                        required property var modelData

                        spacing: 6
                        Layout.fillWidth: true

                        Badge {
                            text: fact.modelData.category
                            font: DS.mono(9, Font.DemiBold)
                            fillOpacity: 0.12
                            horizontalPadding: 6
                            verticalPadding: 1
                            radius: DS.Radius.pill
                        }
                        TextLabel {
                            Layout.fillWidth: true
                            text: fact.modelData.text
                            font: DS.mono(11)
                            wraps: true
                            maximumLineCount: 2
                        }
                        SymbolButton {
                            objectName: "second-brain-remove-fact"
                            symbol: "trash"
                            symbolSize: 11
                            Accessible.name: "Remove " + fact.modelData.text
                            onClicked: root.model.removeFact(fact.modelData.id)
                        }
                    }
                }
            }
        }
    }
    Divider { Layout.fillWidth: true }

    ColumnLayout {
        spacing: 6
        Layout.fillWidth: true

        RowLayout {
            Layout.fillWidth: true

            Heading {
                Layout.fillWidth: true
                text: "2. PAST CONVERSATIONS ARCHIVE (" + root.model.memoryCount + " SAVED ON THIS MAC)"
            }
            PushButton {
                objectName: "second-brain-clear-all"
                visible: root.model.memoryCount > 0
                size: "mini"
                text: "Clear All Conversations"
                onClicked: root.model.clearConversations()
            }
        }
        InsetTextField {
            identifier: "second-brain-search-field"
            implicitHeight: 22
            font: DS.Typo.caption
            placeholder: "Search past conversations by keyword or topic…"
            text: root.model.historySearch
            onTextEdited: root.model.historySearch = text
        }
        TextLabel {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            visible: root.results.length === 0
            text: "No conversations recorded yet. Ask Velmora a question in the Command Bar and it will appear here automatically."
            font: DS.Typo.caption
            color: DS.Color.secondary
            wraps: true
        }
        Repeater {
            model: root.isStaged ? root.results.slice(0, 3) : root.results

            ConversationRow {
                Layout.fillWidth: true
                onDeleted: id => root.model.deleteConversation(id)
            }
        }
    }
}
