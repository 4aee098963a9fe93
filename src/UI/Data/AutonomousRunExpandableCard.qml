pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// One run of the organizer: what it did, and, when open, each file it touched.
Surface {
    id: root

    required property var modelData
    /// The files, while the run is open.
    property var items: []

    signal expansionRequested(string id, bool expanded)
    signal openFolder(string path)
    signal revealFile(string path, string folder)

    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: DS.alpha(DS.Color.primary, 0.04)

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 6

        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            PressableButton {
                objectName: "run-header"
                Layout.fillWidth: true
                hasPressEffect: false
                text: root.modelData.summary
                Accessible.checkable: true
                Accessible.checked: root.modelData.isExpanded
                onClicked: root.expansionRequested(root.modelData.id, !root.modelData.isExpanded)

                contentItem: RowLayout {
                    spacing: 8

                    SymbolIcon {
                        Layout.preferredWidth: 12
                        name: root.modelData.isExpanded ? "chevron.down" : "chevron.right"
                        size: 10
                        weight: Font.DemiBold
                        color: DS.Color.secondary
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true

                        RowLayout {
                            spacing: 6
                            Layout.fillWidth: true

                            TextLabel {
                                Layout.fillWidth: true
                                Layout.preferredWidth: Math.ceil(implicitWidth)
                                Layout.maximumWidth: Math.ceil(implicitWidth)
                                text: root.modelData.summary
                                font: DS.font(12, Font.DemiBold)
                            }
                            Badge {
                                text: root.modelData.filesBadge
                                tint: DS.Color.green
                                font: DS.mono(10, Font.DemiBold)
                                horizontalPadding: 6
                                verticalPadding: 1
                                radius: DS.Radius.pill
                            }
                            Item { Layout.fillWidth: true }
                        }
                        TextLabel {
                            Layout.fillWidth: true
                            text: root.modelData.subtitle
                            font: DS.mono(10)
                            color: DS.Color.secondary
                            elide: Text.ElideMiddle
                        }
                    }
                }
            }
            PushButton {
                objectName: "run-open-folder"
                size: "mini"
                text: "Open Folder"
                onClicked: root.openFolder(root.modelData.folder)
            }
        }
        Divider {
            Layout.fillWidth: true
            visible: root.modelData.isExpanded
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 18
            visible: root.modelData.isExpanded
            spacing: 4

                Repeater {
                    model: root.items

                    RowLayout {
                        id: item

                        required property var modelData

                        spacing: 6
                        Layout.fillWidth: true
                        Layout.topMargin: 1
                        Layout.bottomMargin: 1

                        FileTypeIcon { extension: item.modelData.extension; side: 14 }
                        TextLabel {
                            Layout.fillWidth: true
                            Layout.preferredWidth: Math.ceil(implicitWidth)
                            Layout.maximumWidth: Math.ceil(implicitWidth)
                            text: item.modelData.fileName
                            font: DS.mono(11, Font.Medium)
                        }
                        SymbolIcon { name: "arrow.right"; size: 9; weight: Font.DemiBold; color: DS.Color.tertiary }
                        TextLabel {
                            Layout.fillWidth: true
                            Layout.preferredWidth: Math.ceil(implicitWidth)
                            Layout.maximumWidth: Math.ceil(implicitWidth)
                            text: item.modelData.toFolder
                            font: DS.mono(11)
                            color: DS.Color.accent
                        }
                        Item { Layout.fillWidth: true }
                        TextLabel { text: item.modelData.statusLabel; font: DS.mono(10); color: DS.Color.secondary }
                        SymbolButton {
                            objectName: "run-reveal-file"
                            symbol: "magnifyingglass.circle"
                            help: "Reveal " + item.modelData.fileName + " in Finder"
                            onClicked: root.revealFile(item.modelData.destinationPath, root.modelData.folder)
                        }
                    }
                }
        }
    }
}
