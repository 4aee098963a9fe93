import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A labelled line of the profile editor.
ColumnLayout {
    id: root

    property string title
    property alias placeholder: field.placeholder
    property alias identifier: field.identifier
    property alias text: field.text

    signal textEdited

    spacing: 2
    Layout.fillWidth: true

    TextLabel { text: root.title; font: DS.Typo.caption; color: DS.Color.secondary }
    InsetTextField {
        id: field
        implicitWidth: 120
        implicitHeight: 22
        font: DS.Typo.caption
        Accessible.name: root.title
        onTextEdited: root.textEdited()
        // A stored value that is too long shows from its start.
        onTextChanged: if (!activeFocus) cursorPosition = 0
    }
}
