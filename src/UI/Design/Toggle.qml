import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A switch, after its `text` if it has one. It shows `isOn` and only asks for a change.
PressableButton {
    id: root

    property bool isOn: false
    property bool isSmall: false
    property color tint: DS.Color.accent

    signal switched(bool on)

    hasPressEffect: false
    radius: height / 2
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isOn
    Accessible.onToggleAction: clicked()
    onClicked: switched(!isOn)

    contentItem: RowLayout {
        spacing: DS.Space.xs

        TextLabel {
            Layout.fillWidth: true
            visible: root.text !== ""
            text: root.text
            font: root.font
            wraps: true
        }
        Rectangle {
            id: track

            property real travel: root.isOn ? 1 : 0

            implicitWidth: root.isSmall ? 28 : 36
            implicitHeight: root.isSmall ? 16 : 20
            radius: height / 2
            color: root.isOn ? root.tint : DS.alpha(DS.Color.primary, 0.18)

            Behavior on travel { Animate {} }
            Behavior on color { Animate { motion: DS.Motion.fade } }

            Rectangle {
                x: 2 + track.travel * (track.width - track.height)
                y: 2
                width: track.height - 4
                height: width
                radius: width / 2
                color: "white"
            }
        }
    }
}
