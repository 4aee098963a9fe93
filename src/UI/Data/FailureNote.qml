import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// Why the last change did not reach the disk; hidden while there is nothing to say.
TextLabel {
    Layout.fillWidth: true
    visible: text !== ""
    font: DS.Typo.caption
    color: DS.Color.red
    wraps: true
}
