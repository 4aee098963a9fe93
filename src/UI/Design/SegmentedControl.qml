pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Design

/// A choice among a few `options`, side by side. It shows `value` and only asks for a change.
T.Control {
    id: root

    /// Texts, or objects with a `value`, a `title` and perhaps a `symbol`.
    property alias options: choice.options
    property alias value: choice.value

    signal picked(var value)

    implicitWidth: implicitContentWidth + 2 * padding
    implicitHeight: 26
    padding: 2
    font: DS.Typo.label
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.PageTabList
    Keys.onLeftPressed: choice.step(-1)
    Keys.onRightPressed: choice.step(1)

    background: Rectangle {
        radius: DS.Radius.row
        color: DS.alpha(DS.Color.primary, 0.07)

        Surface {
            id: thumb

            readonly property Item segment: segments.count > 0 ? segments.itemAt(choice.index) : null

            x: root.padding + (segment ? segment.x : 0)
            y: root.padding
            width: segment ? segment.width : 0
            height: root.availableHeight
            radius: DS.Radius.pill
            color: DS.Color.control

            Behavior on x { enabled: root.hovered || root.activeFocus; Animate { motion: DS.Motion.segment } }
            Behavior on width { enabled: root.hovered || root.activeFocus; Animate { motion: DS.Motion.segment } }
        }
        FocusRing { shown: root.visualFocus }
    }
    contentItem: RowLayout {
        spacing: 0

        Repeater {
            id: segments
            model: choice.entries

            PushButton {
                required property var modelData
                required property int index

                objectName: root.objectName + "-" + modelData.value
                Layout.fillWidth: true
                Layout.fillHeight: true
                kind: "plain"
                horizontalPadding: 10
                focusPolicy: Qt.NoFocus
                text: modelData.title
                symbol: modelData.symbol ?? ""
                font: root.font
                textColor: index === choice.index ? DS.Color.primary : DS.Color.secondary
                Accessible.role: Accessible.PageTab
                Accessible.selected: index === choice.index
                onClicked: root.picked(modelData.value)
            }
        }
    }
    Choice {
        id: choice
        onStepped: value => root.picked(value)
    }
}
