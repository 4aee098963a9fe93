pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

/// The second brain at a glance: its switch, the profile and the past exchanges.
Item {
    id: root

    required property SecondBrainModel model

    component Caption: TextLabel {
        Layout.fillWidth: true
        font: DS.mono(9, Font.DemiBold)
        color: DS.Color.secondary
    }
    component Note: TextLabel {
        Layout.fillWidth: true
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
    component SmallField: InsetTextField {
        implicitHeight: 22
        font: DS.Typo.caption
    }

    function saveFact() {
        model.addFact(newFact.text)
        newFact.clear()
    }

    implicitWidth: 340
    implicitHeight: column.implicitHeight + 2 * DS.Space.sm

    ColumnLayout {
        id: column
        x: DS.Space.sm
        y: DS.Space.sm
        width: root.width - 2 * DS.Space.sm
        spacing: 10

        RowLayout {
            spacing: DS.Space.xs

            SymbolIcon { name: "brain.head.profile"; size: 14; weight: Font.DemiBold; color: DS.Color.accent }
            ColumnLayout {
                spacing: 1

                TextLabel { Layout.fillWidth: true; text: "On-Device Second Brain"; font: DS.Typo.headline }
                TextLabel { text: "Stored on this computer"; font: DS.mono(10); color: DS.Color.green }
            }
            Toggle {
                objectName: "second-brain-switch"
                isSmall: true
                isOn: root.model.isEnabled
                Accessible.name: "Enable On-Device Second Brain"
                Accessible.description: (isOn ? "Enabled" : "Disabled") + ". Toggles local memory and personal context on this Mac"
                onSwitched: on => root.model.isEnabled = on
            }
        }
        Note {
            Layout.topMargin: -DS.Space.xxs
            text: "While on, excerpts go with requests to a cloud brain."
        }
        Note {
            visible: text !== ""
            text: root.model.saveFailure
            color: DS.Color.red
        }
        Divider {}

        ColumnLayout {
            spacing: 4

            Caption { text: "LOCAL PROFILE ON YOU" }
            TextLabel { Layout.fillWidth: true; text: root.model.identity; font: DS.font(11, Font.DemiBold) }
            Repeater {
                model: root.model.facts

                RowLayout {
                    id: fact

                    required property string modelData

                    spacing: 5

                    TextLabel { Layout.alignment: Qt.AlignTop; text: "•"; font: DS.mono(10); color: DS.Color.accent }
                    Note { text: fact.modelData; font: DS.mono(10); maximumLineCount: 2 }
                }
            }
            RowLayout {
                Layout.topMargin: 2
                spacing: 6

                SmallField {
                    id: newFact
                    identifier: "second-brain-new-fact"
                    placeholder: "Add a fact about you (stored locally)…"
                    Accessible.name: "New personal profile fact"
                    Accessible.description: "Enter a preference or fact to store locally on this Mac"
                    onSubmitted: root.saveFact()
                }
                PushButton {
                    objectName: "second-brain-save-fact"
                    text: "Save"
                    size: "small"
                    enabled: newFact.text.trim() !== ""
                    Accessible.name: "Save personal profile fact"
                    Accessible.description: "Saves the entered fact to your on-device profile"
                    onClicked: root.saveFact()
                }
            }
        }
        Divider {}

        ColumnLayout {
            spacing: 6

            RowLayout {
                Caption { text: `PAST CONVERSATIONS (${root.model.conversationCount})` }
                PushButton {
                    objectName: "second-brain-clear"
                    visible: root.model.conversationCount > 0
                    text: "Clear"
                    size: "mini"
                    Accessible.name: "Clear all past conversations"
                    Accessible.description: "Deletes all locally stored conversation history"
                    onClicked: root.model.clearConversations()
                }
            }
            SmallField {
                identifier: "second-brain-search"
                placeholder: "Search past conversations…"
                text: root.model.searchQuery
                Accessible.name: "Search past conversations"
                Accessible.description: "Filter your saved local conversations by keyword"
                onTextEdited: root.model.searchQuery = text
            }
            Note {
                visible: results.count === 0
                topPadding: 6
                bottomPadding: 6
                text: "No past conversations yet. Every question & answer is automatically indexed on your Mac."
            }
            ScrollArea {
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 150)
                visible: results.count > 0
                spacing: 6

                Repeater {
                    id: results
                    model: root.model.results

                    PastExchangeRow {
                        required property int index

                        objectName: "second-brain-result-" + index
                        onClicked: root.model.restore(index)
                    }
                }
            }
        }
    }
}
