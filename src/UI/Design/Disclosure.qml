import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A heading that shows and hides a column. It shows `isExpanded` and only asks for a change.
ColumnLayout {
    id: root

    default property alias content: body.data
    property string title
    property string identifier
    property bool isExpanded: false
    /// Items after the title, or in its place.
    property alias header: heading.data

    signal switched(bool expanded)

    spacing: DS.Space.sm
    Layout.fillWidth: true
    Layout.fillHeight: false

    PressableButton {
        objectName: root.identifier
        Layout.fillWidth: true
        text: root.title
        hasPressEffect: false
        Accessible.checkable: true
        Accessible.checked: root.isExpanded
        onClicked: root.switched(!root.isExpanded)

        contentItem: RowLayout {
            id: heading
            spacing: DS.Space.xs

            SymbolIcon {
                name: root.isExpanded ? "chevron.down" : "chevron.right"
                size: 10
                weight: Font.Bold
                color: DS.Color.secondary
            }
            TextLabel {
                Layout.fillWidth: true
                visible: root.title !== ""
                text: root.title
            }
        }
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        visible: root.isExpanded
        spacing: DS.Space.sm
    }
}
