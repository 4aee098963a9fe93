import QtQuick
import Velmora.Design

/// A line of text that cross-fades to its new `text`: the old words fade out where they stand as the new fade in.
Item {
    id: root

    property string text
    property font font: DS.Typo.body
    property color color: DS.Color.primary
    property bool showsFirst: true
    readonly property TextLabel shown: showsFirst ? first : second

    implicitWidth: shown.implicitWidth
    implicitHeight: shown.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Component.onCompleted: first.text = text
    onTextChanged: {
        (showsFirst ? second : first).text = text
        showsFirst = !showsFirst
    }

    // The words on their way out keep their own width, so that they fade rather than shorten.
    TextLabel {
        id: first
        width: root.showsFirst ? root.width : implicitWidth
        font: root.font
        color: root.color
        opacity: root.showsFirst ? 1 : 0
        visible: opacity > 0
        Accessible.ignored: true

        Behavior on opacity { NumberAnimation { duration: DS.Motion.fade.duration } }
    }
    TextLabel {
        id: second
        width: root.showsFirst ? implicitWidth : root.width
        font: root.font
        color: root.color
        opacity: root.showsFirst ? 0 : 1
        visible: opacity > 0
        Accessible.ignored: true

        Behavior on opacity { NumberAnimation { duration: DS.Motion.fade.duration } }
    }
}
