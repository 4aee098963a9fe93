import QtQuick
import QtQuick.Layouts
import Velmora.CommandBar
import Velmora.Design

RowLayout {
    id: root

    required property CommandBarModel model
    property color color

    spacing: 6
    Accessible.role: Accessible.StatusBar
    Accessible.name: "Status: " + model.statusText

    Behavior on color { enabled: !DS.isSnapshot; Animate { motion: DS.Motion.fade } }

    StatusDot { color: root.color }
    TextLabel {
        id: status
        objectName: "command-bar-status"
        Layout.fillWidth: true
        Layout.maximumWidth: Math.ceil(implicitWidth)
        // When the header is crowded the set-up link and the header's pills give way first, so that a short status
        // stays whole, and so does the listening one, which says how to send.
        Layout.minimumWidth: root.model.mascotState === "listening" ? Math.ceil(implicitWidth)
                                                                     : Math.min(Math.ceil(implicitWidth), 160)
        text: root.model.statusText
        font: DS.Typo.secondary
        color: DS.Color.secondary

        Tooltip { text: status.truncated ? status.text : "" }
    }
    TextLabel {
        visible: setup.visible
        text: "·"
        font: DS.Typo.secondary
        color: DS.Color.tertiary
    }
    PushButton {
        id: setup
        objectName: "command-bar-setup-brain"
        visible: root.model.offersBrainSetup
        Layout.fillWidth: true
        Layout.maximumWidth: Math.ceil(implicitWidth)
        kind: "link"
        text: "Set up " + root.model.brainName + "…"
        font: DS.Typo.secondary
        Accessible.name: "Set up " + root.model.brainName
        Accessible.description: "Opens AI Model settings to configure " + root.model.brainName
        onClicked: root.model.openBrainSettings()
    }
    Item {
        Layout.fillWidth: true
        Layout.leftMargin: -root.spacing
    }
}
