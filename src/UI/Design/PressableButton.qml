import QtQuick
import QtQuick.Templates as T
import Velmora.Design

/// A button without a look of its own: give it a `contentItem` and perhaps a `background`.
T.AbstractButton {
    id: root

    property string help
    property real radius: DS.Radius.pill
    property bool hasPressEffect: true
    property real pressAmount: down && hasPressEffect ? 1 : 0

    implicitWidth: Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding)
    font: DS.Typo.body
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45
    scale: 1 - 0.02 * pressAmount
    transform: Translate { y: -root.pressAmount }
    Accessible.role: Accessible.Button
    Accessible.name: text || help
    Accessible.onPressAction: clicked()
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    Behavior on pressAmount { Animate {} }

    FocusRing { shown: root.visualFocus; innerRadius: root.radius }
    Tooltip { text: root.help }
}
