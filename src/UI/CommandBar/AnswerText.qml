import QtQuick
import Velmora.CommandBar
import Velmora.Design

/// A reply with its inline Markdown. It has no implicit width, since finding one would lay out the whole text twice.
Item {
    id: root

    property alias markdown: formatter.markdown

    signal linkActivated(string link)

    implicitHeight: editor.contentHeight

    SelectableText {
        id: editor
        objectName: "command-bar-answer"
        width: root.width
        onLinkActivated: link => root.linkActivated(link)

        HoverHandler { cursorShape: editor.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor }
    }
    AnswerFormatter {
        id: formatter
        linkColor: DS.Color.accent
        Component.onCompleted: formatter.editor = editor
    }
}
