import QtQuick
import QtQuick.Window
import Velmora.Design

/// Wrapping plain text that can be selected and copied.
TextEdit {
    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    font: DS.Typo.body
    color: DS.Color.primary
    selectionColor: DS.alpha(DS.Color.accent, 0.3)
    selectedTextColor: color
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    onImplicitHeightChanged: DS.repairLayoutsAround(this)
    Window.onWindowChanged: DS.repairLayoutsAround(this)
}
