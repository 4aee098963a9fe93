import QtQuick
import Velmora.Design

/// The edge of a glass surface, laid over its parent. It takes no clicks.
Surface {
    id: root

    property bool catchLight: true

    anchors.fill: parent
    radius: DS.Radius.panel
    color: "transparent"

    CatchLight {
        width: root.width
        height: Math.round(root.height * 0.3)
        radius: root.radius
        visible: root.catchLight
    }
}
