import QtQuick
import Velmora.Design

MouseArea {
    id: root

    required property var hit
    required property bool isSelected
    property alias thumbnail: picture.image

    signal selected
    signal revealed

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: hit.filename
    Accessible.onPressAction: selected()
    onClicked: mouse => mouse.button === Qt.RightButton ? menu.openAt(mouse.x, mouse.y) : selected()

    Picture {
        id: picture
        anchors.fill: parent
        radius: DS.Radius.row
        cropsTowardsTop: true
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
        radius: DS.Radius.row
        gradient: Gradient {
            GradientStop { position: 0; color: DS.grey(0, 0) }
            GradientStop { position: 1; color: DS.grey(0, 0.72) }
        }
    }
    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        x: 6
        width: parent.width - 12
        spacing: 1

        TextLabel {
            width: parent.width
            text: root.hit.filename
            font: DS.mono(10, Font.Medium)
            color: "white"
            elide: Text.ElideMiddle
        }
        TextLabel {
            width: parent.width
            text: root.hit.formattedDate
            font: DS.mono(10, Font.Normal)
            color: DS.grey(1, 0.78)
        }
    }
    Surface {
        anchors.fill: parent
        color: "transparent"
    }
    Rectangle {
        anchors.fill: parent
        visible: root.isSelected
        radius: DS.Radius.row
        color: "transparent"
        border.color: DS.Color.accent
        border.width: 1.5
    }
    PressableButton {
        objectName: "photo-reveal"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        visible: root.containsMouse || hovered
        padding: 5
        help: "Reveal in Finder"
        onClicked: root.revealed()

        contentItem: SymbolIcon { name: "folder.fill"; size: 10; color: "white" }
        background: Rectangle { radius: height / 2; color: DS.grey(0, 0.55) }
    }
    PopupMenu {
        id: menu
        options: [{ value: "preview", title: "QuickLook Preview" }, { value: "reveal", title: "Reveal in Finder" }]
        onPicked: value => value === "preview" ? root.selected() : root.revealed()
    }
}
