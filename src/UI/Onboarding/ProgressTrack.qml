import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A thin bar, filled to `progress`; a stub of accent shows even at nothing.
Item {
    id: root

    required property real progress
    // Qt gives an item's progress bar role no value of its own, so the spoken value leads the description: whole
    // percent, cut rather than rounded.
    readonly property string spokenValue: Math.trunc(progress * 100) + " percent"

    implicitHeight: 4
    Layout.fillWidth: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Calibration progress"
    Accessible.description: spokenValue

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
