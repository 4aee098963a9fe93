pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

/// The steps of the turn, under a heading that folds them away.
Surface {
    id: root

    required property CommandBarModel model
    readonly property bool isExpanded: model.isThoughtsExpanded

    objectName: "command-bar-expandable-thoughts"
    implicitHeight: column.implicitHeight + 14
    color: DS.alpha(DS.Color.primary, 0.045)

    ColumnLayout {
        id: column
        x: 10
        y: 7
        width: root.width - 20
        spacing: 6

        PressableButton {
            objectName: "command-bar-thoughts-toggle"
            Layout.fillWidth: true
            hasPressEffect: false
            Accessible.name: "AI reasoning thoughts"
            Accessible.description: (root.isExpanded ? "Expanded, " : "Collapsed, ") + root.model.thoughtsCount
                + ". Toggles visibility of the AI chain-of-thought steps"
            onClicked: root.model.isThoughtsExpanded = !root.isExpanded

            contentItem: RowLayout {
                spacing: 6

                SymbolIcon {
                    name: root.isExpanded ? "chevron.down" : "chevron.right"
                    size: 9
                    weight: Font.DemiBold
                    color: DS.Color.secondary
                }
                SymbolIcon {
                    name: root.model.isThinking ? "sparkles" : "brain.head.profile"
                    size: 11
                    weight: Font.DemiBold
                    color: DS.Color.accent
                }
                TextLabel {
                    Layout.fillWidth: true
                    text: root.model.thoughtsTitle
                    font: DS.mono(11, Font.Medium)
                    color: DS.Color.secondary
                }
                TextLabel {
                    text: root.isExpanded ? "Hide Thoughts" : "Show Thoughts"
                    font: DS.mono(10, Font.Medium)
                    color: DS.Color.tertiary
                }
            }
        }
        ColumnLayout {
            Layout.leftMargin: 14
            Layout.topMargin: 2
            visible: root.isExpanded
            spacing: DS.Space.xxs

            Repeater {
                id: steps
                model: root.model.thoughts

                TextLabel {
                    id: step

                    required property string modelData
                    required property int index

                    Layout.fillWidth: true
                    leftPadding: 11
                    wraps: true
                    text: modelData
                    font: DS.mono(11)
                    color: DS.Color.secondary

                    StatusDot {
                        y: 5
                        width: 5
                        height: 5
                        color: root.model.isThinking && step.index === steps.count - 1
                            ? DS.Color.accent : DS.alpha(DS.Color.secondary, 0.45)
                    }
                }
            }
            RowLayout {
                Layout.leftMargin: 11
                visible: root.model.isThinking
                spacing: 6

                ThinkingDots {}
                TextLabel { text: "Reasoning…"; font: DS.mono(10); color: DS.Color.tertiary }
            }
        }
    }
}
