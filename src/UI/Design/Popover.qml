pragma ComponentBehavior: Bound
import QtQml.Models
import QtQuick
import Velmora.Design

/// Shows `content` beside its parent, in a window of its own that exists only while it is open.
Item {
    id: root

    default property Component content
    property bool isOpen: false
    property rect anchorRect: Qt.rect(0, 0, parent ? parent.width : 0, parent ? parent.height : 0)
    property bool isCentered: true
    property bool prefersAbove: false
    property bool isInteractive: true
    property real radius: DS.Radius.card

    /// The user closed it, with Escape or a click elsewhere.
    signal dismissed

    function open() { isOpen = true }
    function close() { isOpen = false }

    visible: false // Layouts pass over it.

    Instantiator {
        active: root.isOpen && root.parent !== null && root.parent.visible
        onObjectAdded: (index, object) => (object as AnchoredWindow).present()

        AnchoredWindow {
            width: Math.max(1, Math.ceil(body.width))
            height: Math.max(1, Math.ceil(body.height))
            anchorItem: root.parent
            anchorRect: root.anchorRect
            isCentered: root.isCentered
            prefersAbove: root.prefersAbove
            isInteractive: root.isInteractive
            radius: root.radius
            onDismissed: {
                root.dismissed()
                if (root.isOpen)
                    root.close()
            }

            Surface {
                anchors.fill: parent
                radius: root.radius
                color: DS.Color.content
                border.color: Qt.tint(color, DS.alpha(DS.Color.primary, 0.22))
            }
            Column {
                id: body

                Repeater { model: 1; delegate: root.content }
            }
        }
    }
}
