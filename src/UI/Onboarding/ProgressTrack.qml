import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A thin bar, filled to `progress`; a stub of accent shows even at nothing.
Item {
    id: root

    required property real progress

    implicitHeight: 4
    Layout.fillWidth: true
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Calibration progress"
    Accessible.description: Math.trunc(progress * 100) + " percent"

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
