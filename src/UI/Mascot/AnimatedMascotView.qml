import QtQuick
import Velmora.Mascot

/// The live mascot. `state` is a raw value of MascotState.
Item {
    id: root

    property alias level: mascot.level
    property alias size: mascot.side
    readonly property var spoken: ({
        idle: ["Ready", "Velmora is ready for your command"],
        listening: ["Listening", "Velmora is listening to your microphone"],
        thinking: ["Thinking", "Velmora is thinking and processing your request"],
        speaking: ["Speaking", "Velmora is speaking the response"],
        proactive_co_pilot: ["Co-Pilot", "Velmora Project Co-Pilot has a workspace suggestion"]
    })

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: "Velmora mascot"
    Accessible.description: (spoken[mascot.mascotState] ?? spoken.idle).join(". ")

    AnimatedMascot {
        id: mascot
        anchors.centerIn: parent
        width: side + 2 * margin
        height: width
        side: 32
        mascotState: root.state
    }
}
