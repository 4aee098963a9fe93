import QtQuick
import QtQuick.Templates as T
import Velmora.Design

/// One editable line without a frame.
T.TextField {
    id: root

    property alias placeholder: root.placeholderText
    property alias placeholderColor: prompt.color

    implicitWidth: 120
    implicitHeight: Math.ceil(prompt.implicitHeight) + topPadding + bottomPadding
    verticalAlignment: TextInput.AlignVCenter
    selectByMouse: true
    font: DS.Typo.body
    color: DS.Color.primary
    selectionColor: DS.alpha(DS.Color.accent, 0.3)
    selectedTextColor: color
    Accessible.name: placeholderText

    TextLabel {
        id: prompt
        anchors.verticalCenter: parent.verticalCenter
        x: root.leftPadding
        width: root.width - root.leftPadding - root.rightPadding
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        font: root.font
        color: DS.Color.tertiary
        Accessible.ignored: true
    }
}
