import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The one control that suits a brain card's state, at the end of its title row.
RowLayout {
    id: root

    required property BrainCardModel model
    readonly property string control: model.control

    spacing: 6
    onImplicitWidthChanged: DS.repairLayoutsAround(this)

    Rectangle {
        visible: root.control === "ready" || root.control === "cloud"
        implicitWidth: 5
        implicitHeight: 5
        radius: 2.5
        color: root.control === "ready" || root.model.isCloudReady ? DS.Color.green
            : DS.alpha(DS.Color.secondary, 0.5)
    }
    TextLabel {
        objectName: "brain-status-" + root.model.tier
        readonly property bool isProblem: root.control === "failed" || root.control === "noServer"
        Layout.fillWidth: isProblem
        wraps: isProblem
        maximumLineCount: 2
        horizontalAlignment: Text.AlignRight
        visible: root.control !== "get"
        text: root.model.controlText
        font: isProblem ? DS.Typo.caption : DS.mono(11)
        color: isProblem ? DS.Color.orange : DS.Color.secondary
    }
    PushButton {
        objectName: "brain-download-" + root.model.tier
        visible: root.control === "get"
        size: "small"
        text: root.model.controlText
        font: DS.mono(11)
        onClicked: root.model.download()
    }
    PushButton {
        objectName: "brain-pause-" + root.model.tier
        visible: root.control === "downloading"
        size: "mini"
        text: "Pause"
        onClicked: root.model.pause()
    }
    PushButton {
        objectName: "brain-remove-" + root.model.tier
        visible: root.control === "ready"
        kind: "plain"
        symbol: "trash"
        font: DS.font(11)
        textColor: DS.Color.tertiary
        help: root.model.removeHelp
        Accessible.name: root.model.removeHelp
        onClicked: root.model.remove()
    }
    PushButton {
        objectName: "brain-retry-" + root.model.tier
        visible: root.control === "failed" || root.control === "noServer"
        size: "small"
        text: root.control === "noServer" ? "Check again" : "Retry"
        onClicked: root.model.download()
    }
}
