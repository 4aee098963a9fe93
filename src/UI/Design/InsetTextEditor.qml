import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Velmora.Design

/// Several framed lines of text, which scroll. Bind `text`, and store it in `onTextEdited`.
Surface {
    id: root

    property alias text: area.text
    property alias font: area.font
    property alias readOnly: area.readOnly
    property string placeholder
    property string identifier
    property string accessibleName: placeholder
    property string accessibleHint
    /// Return then emits `submitted`, and Shift+Return breaks the line.
    property bool submitsOnReturn: false

    signal textEdited
    signal submitted

    /// The height at which the text just fits, kept between two numbers of lines.
    function heightForLines(least: int, most: int): real {
        const lineHeight = area.contentHeight / Math.max(1, area.lineCount)
        return Math.max(least, Math.min(most, area.lineCount)) * lineHeight + 2 * (area.padding + 1)
    }

    implicitWidth: 200
    implicitHeight: 72
    color: DS.Color.field
    Layout.fillWidth: true

    Flickable {
        anchors.fill: parent
        anchors.margins: 1
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: ThinScrollBar {}
        T.TextArea.flickable: T.TextArea {
            id: area
            objectName: root.identifier
            implicitHeight: contentHeight + topPadding + bottomPadding
            padding: 7
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            font: DS.Typo.body
            color: DS.Color.primary
            selectionColor: DS.alpha(DS.Color.accent, 0.3)
            selectedTextColor: color
            Accessible.name: root.accessibleName
            Accessible.description: root.accessibleHint
            Keys.onReturnPressed: event => {
                event.accepted = root.submitsOnReturn && !(event.modifiers & Qt.ShiftModifier)
                if (event.accepted)
                    root.submitted()
            }
            Keys.onTabPressed: nextItemInFocusChain().forceActiveFocus(Qt.TabFocusReason)
            onTextChanged: if (activeFocus) root.textEdited()
        }
    }
    TextLabel {
        anchors.fill: parent
        anchors.margins: DS.Space.xs
        visible: area.length === 0 && area.preeditText === ""
        text: root.placeholder
        font: area.font
        color: DS.Color.tertiary
        wraps: true
        Accessible.ignored: true
    }
    FocusRing { shown: area.activeFocus }
}
