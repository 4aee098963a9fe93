import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// One past exchange of the archive, with the button that forgets it.
Surface {
    id: root

    required property var modelData

    signal deleted(string id)

    implicitHeight: row.implicitHeight + 16
    radius: 7
    color: DS.alpha(DS.Color.primary, 0.04)

    RowLayout {
        id: row
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 8

        ColumnLayout {
            spacing: 3
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            RowLayout {
                spacing: 6
                Layout.fillWidth: true

                TextLabel {
                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.ceil(implicitWidth)
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.modelData.prompt
                    font: DS.font(12, Font.DemiBold)
                }
                Badge {
                    visible: root.modelData.brainName !== ""
                    text: root.modelData.brainName
                    tint: DS.Color.primary
                    textColor: DS.Color.secondary
                    fillOpacity: 0.06
                    font: DS.mono(9, Font.Medium)
                    horizontalPadding: 5
                    verticalPadding: 1
                    radius: DS.Radius.pill
                }
                TextLabel { text: root.modelData.time; font: DS.mono(9); color: DS.Color.tertiary }
                Item { Layout.fillWidth: true }
            }
            TextLabel {
                Layout.fillWidth: true
                text: root.modelData.reply
                font: DS.Typo.caption
                color: DS.Color.secondary
                wraps: true
                maximumLineCount: 2
            }
        }
        SymbolButton {
            objectName: "second-brain-delete-conversation"
            Layout.alignment: Qt.AlignTop
            symbol: "xmark.circle.fill"
            color: DS.Color.tertiary
            Accessible.name: "Delete this conversation"
            onClicked: root.deleted(root.modelData.id)
        }
    }
}
