pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Cards
import Velmora.Design

/// A pill for each web source. More than fit scroll sideways.
Flickable {
    id: root

    required property CitationPillsModel model

    objectName: "citation-pills"
    implicitWidth: contentWidth
    implicitHeight: row.height
    contentWidth: row.width
    clip: true
    interactive: contentWidth > width
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    Layout.fillWidth: true

    Row {
        id: row
        topPadding: 1
        bottomPadding: 1
        spacing: 6

        Repeater {
            model: root.model.citations

            PressableButton {
                id: pill

                required property int index
                required property var modelData

                objectName: "citation-pill-" + index
                text: modelData.domain
                help: modelData.help
                height: 22
                horizontalPadding: 8
                hasPressEffect: false
                Accessible.role: Accessible.Link
                onClicked: root.model.openCitation(index)
                onVisualFocusChanged: {
                    if (visualFocus)
                        root.contentX = Math.max(0, x + width - root.width)
                }

                contentItem: SymbolLabel {
                    symbol: "globe"
                    symbolSize: 10
                    symbolColor: DS.Color.secondary
                    spacing: 5
                    text: pill.text
                    font: DS.font(11, Font.Medium)
                }
                background: Surface {
                    radius: DS.Radius.pill
                    color: DS.alpha(DS.Color.primary, pill.hovered ? 0.11 : 0.06)
                }
            }
        }
    }
}
