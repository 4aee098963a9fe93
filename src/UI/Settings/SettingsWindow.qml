import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Settings

/// The one settings window; closing it only hides it.
Window {
    id: root

    required property SettingsRootModel model
    /// Qt holds the main thread until a newly shown window's first frame is drawn, so that frame is the bare window,
    /// drawn at once; its content comes on the next frame, for which the main thread waits only while it is handed over.
    property bool hasDrawnOnce: false

    width: 780
    height: 700
    minimumWidth: 700
    minimumHeight: 620
    color: DS.Color.window

    Connections {
        target: root
        enabled: !root.hasDrawnOnce
        function onFrameSwapped() { root.hasDrawnOnce = true }
    }

    SettingsRootView { anchors.fill: parent; model: root.model; visible: root.hasDrawnOnce }
}
