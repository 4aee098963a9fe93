pragma ComponentBehavior: Bound
import QtQuick
import Velmora.CommandBar
import Velmora.Design

Row {
    id: root

    required property AttachmentsModel attachments

    visible: chips.count > 0
    spacing: DS.Space.xs

    Repeater {
        id: chips
        model: root.attachments.chips

        Surface {
            id: chip

            required property int index
            required property var modelData

            width: content.width + 12
            height: 28
            radius: DS.Radius.pill

            Row {
                id: content
                anchors.centerIn: parent
                spacing: 6

                Picture { width: 22; height: 22; radius: 4; image: root.attachments.thumbnail(chip.index) }
                TextLabel {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Image"
                    font: DS.Typo.caption
                    color: DS.Color.secondary
                }
                SymbolButton {
                    objectName: "command-bar-remove-image"
                    anchors.verticalCenter: parent.verticalCenter
                    padding: 1
                    symbol: "xmark.circle.fill"
                    symbolSize: 11
                    color: DS.Color.tertiary
                    Accessible.name: "Remove attached image"
                    Accessible.description: "Removes this image from your prompt"
                    onClicked: root.attachments.remove(chip.modelData.id)
                }
            }
        }
    }
}
