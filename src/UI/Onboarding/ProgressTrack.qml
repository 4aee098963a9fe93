import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A thin bar, filled to `progress`; a stub of accent shows even at nothing.
Item {
    id: root

    required property real progress
    // What assistive technology reads as the bar's value, in whole percent, cut rather than rounded.
    readonly property int value: Math.trunc(progress * 100)
    readonly property int from: 0
    readonly property int to: 100

    implicitHeight: 4
    Layout.fillWidth: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Calibration progress"

    Rectangle {
        anchors.fill: parent
        radius: 2
        color: DS.alpha(DS.Color.primary, 0.08)
    }
    Rectangle {
        width: Math.max(root.width * root.progress, 4)
        height: 4
        radius: 2
        color: DS.Color.accent

        Behavior on width { NumberAnimation { duration: DS.reducesMotion ? 0 : 300; easing.type: Easing.InOutQuad } }
    }
}
