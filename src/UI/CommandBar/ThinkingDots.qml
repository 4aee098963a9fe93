pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Velmora.Design

Item {
    id: root

    property real phase

    implicitWidth: dots.width
    implicitHeight: 12
    Accessible.role: Accessible.Indicator
    Accessible.name: "Thinking"
    Accessible.description: "In progress"

    NumberAnimation on phase {
        from: 0
        to: 2 * Math.PI
        duration: 1257
        loops: Animation.Infinite
        running: root.visible && root.Window.visibility !== Window.Hidden && !DS.reducesMotion && !DS.isSnapshot
    }

    Row {
        id: dots
        anchors.verticalCenter: parent.verticalCenter
        spacing: DS.Space.xxs

        Repeater {
            model: 3

            StatusDot {
                required property int index

                width: 5
                height: 5
                color: DS.Color.secondary
                opacity: DS.reducesMotion ? 0.65 : 0.3 + 0.35 * (Math.sin(root.phase - 0.8 * index) + 1)
            }
        }
    }
}
