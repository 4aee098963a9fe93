import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Cards
import Velmora.Design

/// One picture at full size. The arrow keys page; Space and Escape close.
Window {
    id: root

    required property QuickLookModel model

    objectName: "quick-look"
    title: model.fileName
    width: Math.min(920, Screen.width * 0.8)
    height: Math.min(680, Screen.height * 0.8)
    minimumWidth: 320
    minimumHeight: 240
    flags: Qt.Dialog | Qt.WindowStaysOnTopHint // Or the command bar would cover it.
    color: DS.Color.window

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: DS.Space.sm
        spacing: DS.Space.xs
        focus: true
        Keys.onLeftPressed: root.model.step(-1)
        Keys.onRightPressed: root.model.step(1)
        Keys.onSpacePressed: root.close()
        Keys.onEscapePressed: root.close()

        RowLayout {
            spacing: DS.Space.xs

            SymbolButton {
                objectName: "quick-look-previous"
                symbol: "chevron.left"
                help: "Previous"
                enabled: root.model.hasPrevious
                onClicked: root.model.step(-1)
            }
            SymbolButton {
                objectName: "quick-look-next"
                symbol: "chevron.right"
                help: "Next"
                enabled: root.model.hasNext
                onClicked: root.model.step(1)
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.model.fileName
                font: DS.Typo.bodyMedium
                elide: Text.ElideMiddle
            }
            TextLabel {
                text: root.model.position
                font: DS.mono(11, Font.Normal)
                color: DS.Color.secondary
            }
        }
        Picture {
            Layout.fillWidth: true
            Layout.fillHeight: true
            image: root.model.image
            fits: true
            Accessible.role: Accessible.Graphic
            Accessible.name: root.model.fileName

            TextLabel {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: root.model.failure
                color: DS.Color.secondary
                wraps: true
            }
        }
    }
}
