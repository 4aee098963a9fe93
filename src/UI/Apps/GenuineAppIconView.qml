import QtQuick
import QtQuick.Window
import Velmora.Apps
import Velmora.Design

/// An app's own icon, or its symbol on a tile.
Item {
    id: root

    required property string bundleID
    property real size: 28
    readonly property alias hasIcon: picture.hasImage

    implicitWidth: size
    implicitHeight: size

    AppIconPicture {
        id: picture
        bundleID: root.bundleID
        pixels: Math.ceil(root.size * root.Screen.devicePixelRatio)
        anchors.fill: parent
        visible: hasImage
        fits: true
    }
    Surface {
        anchors.fill: parent
        visible: !picture.hasImage
        radius: 6
        border.color: DS.alpha(DS.Color.primary, 0.12)

        SymbolIcon {
            anchors.centerIn: parent
            name: picture.fallbackSymbol
            size: root.size * 0.48
            weight: Font.Medium
            color: DS.Color.secondary
        }
    }
}
