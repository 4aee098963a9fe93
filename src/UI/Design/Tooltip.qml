pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

/// Shows `text` when the pointer rests on its parent.
Item {
    id: root

    property string text
    readonly property bool isWanted: hover.hovered && text !== ""

    anchors.fill: parent
    onIsWantedChanged: popover.close()
    onTextChanged: popover.close()

    HoverHandler { id: hover; enabled: root.text !== "" }
    Timer {
        interval: 700
        running: root.isWanted
        onTriggered: popover.open()
    }
    Popover {
        id: popover
        isInteractive: false
        radius: DS.Radius.pill

        TextLabel {
            width: Math.min(implicitWidth, 320)
            padding: 5
            leftPadding: DS.Space.xs
            rightPadding: DS.Space.xs
            text: root.text
            font: DS.Typo.caption
            wraps: true
        }
    }
}
