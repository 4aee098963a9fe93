import QtQuick
import QtQuick.Templates as T
import Velmora.Design

/// A modal panel over its window, as large as its one child wants and the window allows. Escape closes it.
T.Popup {
    parent: T.Overlay.overlay
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: parent ? Math.round((parent.height - height) / 2) : 0
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    width: parent ? Math.min(implicitWidth, parent.width - 2 * DS.Space.xs) : implicitWidth
    height: parent ? Math.min(implicitHeight, parent.height - 2 * DS.Space.xs) : implicitHeight
    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape

    background: Surface {
        radius: DS.Radius.panel
        color: DS.Color.window
        border.color: Qt.tint(color, DS.alpha(DS.Color.primary, 0.22))
    }
    T.Overlay.modal: Rectangle { color: DS.grey(0, DS.isDark ? 0.5 : 0.28) }
    enter: Transition { Animate { property: "opacity"; from: 0; to: 1; motion: DS.Motion.fade } }
}
