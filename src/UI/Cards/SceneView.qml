pragma ComponentBehavior: Bound
import QtQuick
import QtQuick3D
import Velmora.Cards
import Velmora.Design

/// What the viewport shows: the model's batches, lit on their floor, seen from the viewport's angle.
View3D {
    id: root

    required property SceneViewport viewport
    readonly property SceneCardModel model: viewport.model
    readonly property vector3d extent: viewport.extent
    readonly property real distance: {
        const angle = viewport.restingPitch * Math.PI / 180
        const halfHeight = Math.max(viewport.modelHeight / 2 * Math.cos(angle) + extent.x * Math.sin(angle),
                                    0.55 * extent.x, 0.1)
        return 1.1 * halfHeight / Math.tan(lens.fieldOfView * Math.PI / 360) + 0.3 * extent.x
    }

    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
    }

    Node {
        y: root.extent.y + root.viewport.modelHeight / 2
        eulerRotation: Qt.vector3d(-root.viewport.pitch, root.viewport.yaw, 0)

        PerspectiveCamera {
            id: lens
            z: root.distance / root.viewport.zoom
            fieldOfView: 26
            clipNear: z / 20
            clipFar: z + 2 * Math.max(4, root.extent.x, root.viewport.modelHeight)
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

            eulerRotation.y: modelData.isFloor ? 0 : root.viewport.spin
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
}
