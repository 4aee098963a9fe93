import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A framed line of text. Bind `text`, and store it in `onTextEdited`.
PlainTextField {
    id: root

    property bool isSecure: false
    property string identifier
    property bool autofocus: false
    property bool isRevealed: false

    signal submitted

    objectName: identifier
    implicitWidth: 200
    implicitHeight: DS.Size.controlHeight
    leftPadding: DS.Space.xs
    rightPadding: DS.Space.xs + (isSecure ? reveal.width + DS.Space.xs : 0)
    echoMode: isSecure && !isRevealed ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    inputMethodHints: isSecure ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
    opacity: enabled ? 1 : 0.45
    Layout.fillWidth: true
    onAccepted: submitted()
    Component.onCompleted: if (isSecure) DS.protectSecretField(this)

    background: Surface {
        color: DS.Color.field

        FocusRing { shown: root.activeFocus }
    }

    SymbolButton {
        id: reveal
        objectName: root.isSecure ? root.objectName + "-reveal" : ""
        anchors.verticalCenter: parent.verticalCenter
        x: root.width - width - DS.Space.xs
        width: 16
        height: 16
        padding: 0
        visible: root.isSecure
        symbol: root.isRevealed ? "eye.slash" : "eye"
        help: root.isRevealed ? "Hide password" : "Show password"
        onClicked: root.isRevealed = !root.isRevealed

        HoverHandler { cursorShape: Qt.ArrowCursor }
    }
    Timer {
        interval: 50
        running: root.autofocus && root.visible
        onTriggered: root.forceActiveFocus()
    }
}
