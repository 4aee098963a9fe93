import QtQuick
import QtQuick.Templates as T
import Velmora.Design

T.Slider {
    id: root

    property color tint: DS.Color.accent

    implicitWidth: 180
    implicitHeight: 20
    snapMode: T.Slider.SnapAlways
    opacity: enabled ? 1 : 0.45

    background: ProgressLine {
        y: (root.height - height) / 2
        height: 4
        value: root.position
        tint: root.tint
        Accessible.ignored: true
    }
    handle: Surface {
        x: Math.round(root.visualPosition * (root.width - width))
        y: (root.height - height) / 2
        width: 16
        height: 16
        radius: 8
        color: DS.grey(root.pressed ? 0.92 : 1)
        border.color: DS.grey(0.74)

        FocusRing { shown: root.visualFocus; innerRadius: 8 }
    }
}
