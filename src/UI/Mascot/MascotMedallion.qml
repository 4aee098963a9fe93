import QtQuick
import Velmora.Mascot

/// The mascot's tile, at rest.
Item {
    property alias size: mascot.side

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Velmora"

    AnimatedMascot {
        id: mascot
        anchors.centerIn: parent
        width: side + 2 * margin
        height: width
        side: 44
        isStill: true
    }
}
