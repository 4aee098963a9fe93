import QtQuick
import QtQuick.Window
import Velmora.Design
import Velmora.Settings

/// The one settings window; closing it only hides it.
Window {
    id: root

    required property SettingsRootModel model

    width: 780
    height: 700
    minimumWidth: 700
    minimumHeight: 620
    color: DS.Color.window

    SettingsRootView { anchors.fill: parent; model: root.model }
}
