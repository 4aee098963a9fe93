pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

/// The modes side by side. Each gets its natural width and an equal share of what is left.
Surface {
    id: root

    /// Each has a `value`, a `title`, a `symbol` and the `digit` of its shortcut.
    required property var modes
    required property string selection
    readonly property int inset: 2
    property real naturalWidth: 0
    property Item selectedSegment

    signal picked(string mode)

    implicitWidth: naturalWidth + 2 * inset
    implicitHeight: 24 + 2 * inset
    Accessible.role: Accessible.PageTabList
    Accessible.name: "Mode"
    Accessible.description: "Use Command 1 through Command 6 or Tab to switch assistant modes"
    onSelectionChanged: sliding.restart()

    Timer { id: sliding; interval: 50 }
    Surface {
        x: root.inset + (root.selectedSegment?.x ?? 0)
        y: root.inset
        width: root.selectedSegment?.width ?? 0
        height: 24
        radius: root.radius - root.inset
        color: DS.isDark ? DS.grey(0.42, 0.55) : "white"

        Behavior on x { enabled: sliding.running; Animate { motion: DS.Motion.segment } }
        Behavior on width { enabled: sliding.running; Animate { motion: DS.Motion.segment } }
    }
    Row {
        x: root.inset
        y: root.inset

        Repeater {
            model: root.modes

            PressableButton {
                id: segment

                required property var modelData
                readonly property bool isSelected: modelData.value === root.selection

                objectName: "mode-segment-" + modelData.value
                width: implicitWidth + Math.max(0, root.width - root.implicitWidth) / root.modes.length
                implicitWidth: label.implicitWidth + 2 * DS.Space.xs
                implicitHeight: 24
                hasPressEffect: false
                text: modelData.title
                help: text + "  ⌘" + modelData.digit
                Accessible.role: Accessible.PageTab
                Accessible.selected: isSelected
                Component.onCompleted: root.naturalWidth += implicitWidth
                onClicked: root.picked(modelData.value)

                background: Rectangle {
                    radius: root.radius - root.inset
                    color: DS.alpha(DS.Color.primary, 0.05)
                    opacity: segment.hovered && !segment.isSelected ? 1 : 0

                    Behavior on opacity { Animate { motion: DS.Motion.fade } }
                }

                SymbolLabel {
                    id: label
                    x: Math.round(segment.x + (segment.width - width) / 2) - segment.x
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: segment.modelData.symbol
                    text: segment.text
                    font: DS.Typo.label
                    color: segment.isSelected ? DS.Color.primary : DS.Color.secondary
                }
                Shortcut {
                    sequence: "Ctrl+" + segment.modelData.digit
                    onActivated: segment.clicked()
                }
                Binding {
                    target: root
                    property: "selectedSegment"
                    value: segment
                    when: segment.isSelected
                    restoreMode: Binding.RestoreNone
                }
            }
        }
    }
}
