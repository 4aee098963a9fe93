pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora.Cards
import Velmora.Design

/// The lit model on its floor, drawn on a thread of its own so that its first frame does not hold the bar. Dragging or
/// the arrow keys orbit it; the wheel or + and - zoom.
Item {
    id: root

    required property SceneCardModel model
    property real yaw: restingYaw
    property real pitch: restingPitch
    property real zoom: 1
    property real spin

    readonly property vector3d extent: model.extent
    readonly property real modelHeight: extent.z - extent.y
    readonly property real restingYaw: 32
    /// A flat model is seen from higher up.
    readonly property real restingPitch: modelHeight < 1.3 * extent.x ? 30 : 14
    readonly property bool isDrawn: scene.isDrawn
    readonly property bool hasFailed: scene.hasFailed

    function orbit(right: real, down: real) {
        yaw -= right
        pitch = Math.max(-85, Math.min(85, pitch + down))
    }

    function zoomBy(steps: real) {
        zoom = Math.max(0.4, Math.min(3, zoom * Math.pow(1.12, steps)))
    }

    objectName: "scene-viewport"
    activeFocusOnTab: true
    Accessible.role: Accessible.Graphic
    Accessible.name: model.title
    Keys.onLeftPressed: orbit(-10, 0)
    Keys.onRightPressed: orbit(10, 0)
    Keys.onUpPressed: orbit(0, -10)
    Keys.onDownPressed: orbit(0, 10)
    Keys.onPressed: event => {
        event.accepted = event.key === Qt.Key_Plus || event.key === Qt.Key_Minus
        if (event.accepted)
            zoomBy(event.key === Qt.Key_Plus ? 1 : -1)
    }

    NumberAnimation on spin {
        from: 0
        to: 360
        duration: 14000
        loops: Animation.Infinite
        paused: running && !(root.model.autoRotate && root.visible && root.Window.visibility !== Window.Hidden && !DS.isSnapshot)
    }

    Connections {
        target: root.model

        function onModelReplaced() {
            root.yaw = root.restingYaw
            root.pitch = Qt.binding(() => root.restingPitch)
            root.zoom = 1
        }
    }

    OffscreenScene {
        id: scene
        anchors.fill: parent
        // By its address, so that Qt Quick 3D is imported only where it can draw.
        source: Qt.resolvedUrl("SceneView.qml")
        properties: ({ viewport: root })
    }

    MouseArea {
        property point last

        anchors.fill: parent
        preventStealing: true
        cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        onPressed: mouse => last = Qt.point(mouse.x, mouse.y)
        onPositionChanged: mouse => {
            root.orbit((mouse.x - last.x) / 2, (mouse.y - last.y) / 2)
            last = Qt.point(mouse.x, mouse.y)
        }
        onWheel: wheel => root.zoomBy(wheel.angleDelta.y / 120)
    }

    FocusRing { shown: root.activeFocus; innerRadius: DS.Radius.row }
}
