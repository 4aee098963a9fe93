import QtQuick
import Velmora.Design

/// A button that opens a menu of `options`. It shows `value` and only asks for a change.
PushButton {
    id: root

    /// Texts, or objects as PopupMenu takes them.
    property alias options: choice.options
    property alias value: choice.value

    signal picked(var value)

    text: choice.entries[choice.index]?.title ?? ""
    leftPadding: 10
    rightPadding: 26
    hasPressEffect: false
    Accessible.role: Accessible.ComboBox
    Accessible.description: text
    Keys.onUpPressed: choice.step(-1)
    Keys.onDownPressed: choice.step(1)
    onClicked: menu.open()

    contentItem: TextLabel {
        text: root.text
        font: root.font
        verticalAlignment: Text.AlignVCenter
    }

    SymbolIcon {
        anchors.verticalCenter: parent.verticalCenter
        x: root.width - width - 6
        name: "chevron.up.chevron.down"
        size: 12
        weight: Font.DemiBold
        color: DS.Color.secondary
    }
    PopupMenu {
        id: menu
        options: choice.entries
        checkedIndex: choice.index
        minimumWidth: root.width
        onPicked: value => root.picked(value)
    }
    Choice {
        id: choice
        onStepped: value => root.picked(value)
    }
}
