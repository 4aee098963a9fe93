import QtQuick
import Velmora.Design

/// Lies round its parent, whose corners have `innerRadius`.
Rectangle {
    property bool shown: false
    property real innerRadius: DS.Radius.row

    anchors.fill: parent
    anchors.margins: -2.5
    radius: innerRadius + 2
    color: "transparent"
    border.width: 3
    border.color: DS.alpha(DS.Color.accent, 0.4)
    opacity: shown ? 1 : 0

    Behavior on opacity { Animate { motion: DS.Motion.fade } }
}
