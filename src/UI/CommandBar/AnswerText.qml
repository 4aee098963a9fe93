import QtQuick
import Velmora.CommandBar
import Velmora.Design

/// A reply with its inline Markdown. It has no implicit width, since finding one would lay out the whole text twice.
Item {
    id: root

    property alias markdown: formatter.markdown
    property string settledText

    signal linkActivated(string link)

    implicitHeight: editor.contentHeight

    SelectableText {
        id: editor
        objectName: "command-bar-answer"
        width: root.width
        // Named once the reply stops growing: named at every token, the whole text was copied out for each one.
        Accessible.name: root.settledText
        onTextChanged: naming.restart()
        onLinkActivated: link => root.linkActivated(link)

        HoverHandler { cursorShape: editor.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor }
    }
    Timer {
        id: naming
        interval: 250
        onTriggered: root.settledText = editor.text
    }
    AnswerFormatter {
        id: formatter
        linkColor: DS.Color.accent
        Component.onCompleted: formatter.editor = editor
    }
}
