import QtQuick
import Velmora.Design

/// A small scene of the kinds that every window draws, drawn once off the main thread; see `GraphicsWarmUp`.
OffscreenScene {
    width: 160
    height: 48
    source: "GraphicsWarmUpScene.qml"
}
