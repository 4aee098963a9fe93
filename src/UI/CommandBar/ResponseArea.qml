pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

/// What the turn produced. All but the prompt and the banner scrolls when there is no more room.
Item {
    id: root

    required property CommandBarModel model
    required property real maximumHeight
    readonly property int maxResponseHeight: 340
    readonly property real bodyTop: DS.Space.sm + (heading.height > 0 ? heading.height + DS.Space.xs : 0)

    implicitHeight: bodyTop + body.height + DS.Space.sm

    Divider { width: parent.width }
    Column {
        id: heading
        x: DS.Space.md
        y: DS.Space.sm
        width: root.width - 2 * x
        spacing: DS.Space.xs

        TextLabel {
            width: heading.width
            visible: text !== ""
            text: root.model.lastPrompt
            font: DS.Typo.secondary
            color: DS.Color.secondary
        }
        Repeater {
            model: root.model.items("banner")
            BarItemLoader { width: heading.width }
        }
    }
    ScrollArea {
        id: body
        objectName: "command-bar-response"
        y: root.bodyTop
        width: root.width
        height: Math.min(contentHeight, root.maxResponseHeight, root.maximumHeight - y - DS.Space.sm)

        ColumnLayout {
            Layout.leftMargin: DS.Space.md
            Layout.rightMargin: DS.Space.md
            spacing: DS.Space.sm

            Repeater {
                model: root.model.items("cards")
                BarItemLoader { Layout.fillWidth: true }
            }
            ExpandableAIThoughtsSection {
                Layout.fillWidth: true
                visible: root.model.thoughts.length > 0 || (root.model.isThinking && root.model.hasResults)
                model: root.model
            }
            ThinkingDots {
                Layout.preferredHeight: 16
                visible: root.model.isThinking && !root.model.hasAnswer
            }
            AnswerText {
                Layout.fillWidth: true
                visible: root.model.hasAnswer
                markdown: root.model.answer
                onLinkActivated: link => root.model.openLink(link)
            }
            FollowUpReplyBar {
                Layout.topMargin: DS.Space.xxs
                visible: root.model.offersFollowUp
                model: root.model
            }
            Repeater {
                model: root.model.items("sources")
                BarItemLoader { Layout.fillWidth: true }
            }
        }
    }
}
