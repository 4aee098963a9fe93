import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Shortcuts

/// The command that the desktop's own shortcut runs, with a copy button, the steps of this desktop and, on GNOME,
/// a button that adds the shortcut there.
ColumnLayout {
    id: root

    required property DesktopShortcutModel model
    /// Centred as on the first-run card, or flush left as on a settings page.
    property bool isCentred: false

    spacing: DS.Space.xs
    Component.onCompleted: model.shown()

    // A command with a long path wraps, so that the copy button stays in view.
    Surface {
        Layout.alignment: root.isCentred ? Qt.AlignHCenter : Qt.AlignLeft
        Layout.fillWidth: true
        Layout.maximumWidth: Math.min(commandRow.implicitWidth + 2 * DS.Space.xs, 460)
        implicitWidth: Layout.maximumWidth
        implicitHeight: commandRow.implicitHeight + 2 * DS.Space.xxs

        RowLayout {
            id: commandRow

            anchors.fill: parent
            anchors.leftMargin: DS.Space.xs
            anchors.rightMargin: DS.Space.xs
            spacing: DS.Space.xs

            SymbolIcon { name: "terminal"; size: 12; color: DS.Color.secondary }
            SelectableText {
                objectName: "desktop-shortcut-command"
                Layout.fillWidth: true
                text: root.model.command
                wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                font: DS.mono(11, Font.Medium)
                Accessible.name: "Command for your desktop's shortcut"
                Accessible.description: text
            }
            PushButton {
                objectName: "desktop-shortcut-copy"
                size: "small"
                symbol: root.model.isCopied ? "checkmark" : "doc.on.doc"
                text: root.model.isCopied ? "Copied" : "Copy"
                Accessible.name: "Copy command"
                Accessible.description: "Copies " + root.model.command + " to paste into your desktop's shortcut settings"
                onClicked: root.model.copyCommand()
            }
        }
    }
    TextLabel {
        objectName: "desktop-shortcut-steps"
        Layout.fillWidth: true
        Layout.maximumWidth: 460
        Layout.alignment: root.isCentred ? Qt.AlignHCenter : Qt.AlignLeft
        horizontalAlignment: root.isCentred ? Text.AlignHCenter : Text.AlignLeft
        text: root.model.steps
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
    PushButton {
        objectName: root.model.isAdded ? "desktop-shortcut-remove" : "desktop-shortcut-add"
        Layout.alignment: root.isCentred ? Qt.AlignHCenter : Qt.AlignLeft
        visible: root.model.canAddItself
        size: "small"
        kind: root.model.isAdded ? "bordered" : "tinted"
        isDestructive: root.model.isAdded
        symbol: root.model.isAdded ? "trash" : "keyboard"
        text: root.model.isAdded ? "Remove from GNOME Shortcuts" : root.model.addTitle
        Accessible.name: root.model.isAdded ? "Remove Velmora's GNOME shortcut" : "Add the shortcut to GNOME for me"
        Accessible.description: root.model.isAdded ? "Removes the custom shortcut that Velmora added to GNOME"
                                                   : root.model.addHint
        onClicked: root.model.isAdded ? root.model.remove() : root.model.add()
    }
    TextLabel {
        objectName: "desktop-shortcut-note"
        Layout.fillWidth: true
        Layout.maximumWidth: 460
        Layout.alignment: root.isCentred ? Qt.AlignHCenter : Qt.AlignLeft
        horizontalAlignment: root.isCentred ? Text.AlignHCenter : Text.AlignLeft
        visible: text !== ""
        text: root.model.note
        font: DS.Typo.caption
        color: DS.Color.secondary
        wraps: true
    }
}
