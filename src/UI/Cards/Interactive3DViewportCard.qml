import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// A 3D model to orbit, with its presets, its viewing controls and its exported file.
CardFrame {
    id: root

    required property SceneCardModel model
    readonly property bool hasGraphics: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool showsScene: viewport.status === Loader.Ready && !(viewport.item as SceneViewport).hasFailed

    // By its address, so that Qt Quick 3D is not even imported where it cannot draw.
    function loadViewport() {
        if (hasGraphics && viewport.status === Loader.Null && model.loadEngine())
            viewport.setSource("SceneViewport.qml", { model })
    }

    objectName: "interactive-3d-viewport-card"
    color: DS.alpha(DS.Color.primary, 0.045)
    Accessible.role: Accessible.Grouping
    Accessible.name: model.title
    onHasGraphicsChanged: loadViewport()
    Component.onCompleted: loadViewport()

    RowLayout {
        spacing: 6

        SymbolIcon {
            name: "cube.transparent.fill"
            size: 13
            weight: Font.DemiBold
            color: DS.Color.accent
        }
        VisualHeading {
            title: root.model.title
            subtitle: root.model.subtitle
            badge: "INTERACTIVE 3D RENDER"
            badgeTint: DS.Color.cyan
        }
        VisualChip {
            objectName: "scene-preset-menu"
            Layout.preferredWidth: 96
            implicitHeight: 22
            symbol: "cube.fill"
            text: "3D Model"
            font: DS.mono(10, Font.DemiBold)
            Accessible.role: Accessible.ButtonMenu
            onClicked: presets.open()

            SymbolIcon {
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron.down"
                size: 8
                weight: Font.Bold
            }
            PopupMenu {
                id: presets
                options: root.model.presets
                onPicked: value => root.model.choosePreset(value)
            }
        }
    }

    Surface {
        Layout.fillWidth: true
        implicitHeight: 220
        color: Qt.rgba(0.07, 0.08, 0.11, 1)
        border.color: DS.grey(1, 0.12)

        Loader {
            id: viewport
            anchors.fill: parent
            anchors.margins: 2
        }
        SymbolLabel {
            anchors.centerIn: parent
            visible: !root.showsScene
            symbol: "cube.transparent.fill"
            text: root.hasGraphics ? "The 3D view needs Qt Quick 3D, which is not installed."
                                   : "The 3D view needs OpenGL on a graphics card, which is not available here."
            font: DS.Typo.secondary
            color: DS.grey(1, 0.7)
        }
    }

    RowLayout {
        spacing: 6

        VisualChip {
            objectName: "scene-spin"
            implicitHeight: 22
            enabled: root.showsScene
            symbol: root.model.autoRotate ? "pause.circle.fill" : "arrow.triangle.2.circlepath"
            text: root.model.autoRotate ? "Spinning" : "Spin 3D"
            onClicked: root.model.autoRotate = !root.model.autoRotate
        }
        VisualChip {
            objectName: "scene-wireframe"
            implicitHeight: 22
            enabled: root.showsScene
            symbol: root.model.wireframe ? "cube.fill" : "viewfinder"
            text: root.model.wireframe ? "Solid PBR" : "Wireframe"
            onClicked: root.model.wireframe = !root.model.wireframe
        }
        VisualChip {
            objectName: "scene-material"
            implicitHeight: 22
            enabled: root.showsScene
            symbol: "paintbrush.pointed.fill"
            text: "Material"
            onClicked: root.model.nextTint()
        }
        Item { Layout.fillWidth: true }
        VisualChip {
            objectName: "scene-reveal"
            implicitHeight: 22
            horizontalPadding: 8
            visible: root.model.hasExport
            symbol: "square.and.arrow.down.fill"
            text: "Reveal .OBJ 3D File"
            font: DS.mono(10, Font.DemiBold)
            color: DS.Color.accent
            fill: DS.alpha(DS.Color.accent, 0.14)
            onClicked: root.model.revealExport()
        }
    }
    TextLabel {
        objectName: "scene-reveal-problem"
        Layout.fillWidth: true
        visible: root.model.revealProblem !== ""
        text: root.model.revealProblem
        wrapMode: Text.Wrap
        font: DS.Typo.caption
        color: DS.Color.orange
    }
}
