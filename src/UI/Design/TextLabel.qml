import QtQuick
import QtQuick.Window
import Velmora.Design

/// Plain text. Markup is never interpreted, so outside text cannot make it fetch anything.
Text {
    property bool wraps: false

    textFormat: Text.PlainText
    font: DS.Typo.body
    color: DS.Color.primary
    wrapMode: wraps ? Text.Wrap : Text.NoWrap
    elide: wraps && maximumLineCount > 100 ? Text.ElideNone : Text.ElideRight
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    onImplicitHeightChanged: if (wrapMode !== Text.NoWrap) DS.repairLayoutsAround(this)
    Window.onWindowChanged: if (wrapMode !== Text.NoWrap) DS.repairLayoutsAround(this)
}
