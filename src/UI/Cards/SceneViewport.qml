pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import QtQuick3D
import Velmora.Cards
import Velmora.Design

/// The lit model on its floor. Dragging or the arrow keys orbit it; the wheel or + and - zoom.
View3D {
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
    readonly property real distance: {
        const angle = restingPitch * Math.PI / 180
        const halfHeight = Math.max(modelHeight / 2 * Math.cos(angle) + extent.x * Math.sin(angle), 0.55 * extent.x, 0.1)
        return 1.1 * halfHeight / Math.tan(lens.fieldOfView * Math.PI / 360) + 0.3 * extent.x
    }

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

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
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

    Node {
        y: root.extent.y + root.modelHeight / 2
        eulerRotation: Qt.vector3d(-root.pitch, root.yaw, 0)

        PerspectiveCamera {
            id: lens
            z: root.distance / root.zoom
            fieldOfView: 26
            clipNear: z / 20
            clipFar: z + 2 * Math.max(4, root.extent.x, root.modelHeight)
        }
    }

    DirectionalLight {
        eulerRotation: Qt.vector3d(-56.25, 45, 0)
        color: "#fff4e8"
        brightness: 1.35
        ambientColor: DS.grey(0.56)
        castsShadow: !root.model.wireframe
        shadowMapQuality: Light.ShadowMapQualityHigh
        shadowFactor: 60
        shadowFilter: 3
        shadowBias: -0.002
    }
    PointLight {
        position: Qt.vector3d(-6, 4, 6)
        color: Qt.rgba(0.55, 0.75, 1, 1)
        brightness: 0.75
        quadraticFade: 0
    }
    PointLight {
        position: Qt.vector3d(5, 6, -6)
        color: Qt.rgba(1, 0.72, 0.45, 1)
        brightness: 0.6
        quadraticFade: 0
    }

    Repeater3D {
        model: root.model.batches

        Model {
            id: batch

            required property int index
            required property var modelData
            readonly property color color: modelData.isTinted ? root.model.accent : modelData.color
            readonly property bool isLines: root.model.wireframe && !modelData.isFloor

            eulerRotation.y: modelData.isFloor ? 0 : root.spin
            castsShadows: !modelData.isFloor
            receivesShadows: modelData.isFloor
            Component.onCompleted: geometry = root.model.makeGeometry(index, batch) as Geometry

            materials: PrincipledMaterial {
                lighting: batch.isLines ? PrincipledMaterial.NoLighting : PrincipledMaterial.FragmentLighting
                baseColor: batch.color
                alphaMode: batch.color.a < 1 ? PrincipledMaterial.Blend : PrincipledMaterial.Opaque
                // With no surroundings to mirror, full metal would be black between its highlights.
                metalness: batch.modelData.metalness / 2.5
                roughness: batch.modelData.roughness + 0.12
                emissiveFactor: Qt.vector3d(batch.color.r ** 2.2, batch.color.g ** 2.2, batch.color.b ** 2.2).times(batch.modelData.glow)
            }
        }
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
