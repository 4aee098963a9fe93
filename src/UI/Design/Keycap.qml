import QtQuick
import Velmora.Design

/// One key of TactileKeycapView: a face that travels down onto its base.
Rectangle {
    id: root

    required property string key
    /// What a modifier is called; empty for other keys.
    required property string word
    required property bool isPressed
    required property bool isLarge
    readonly property real edge: 1.5
    readonly property real travel: 1

    component Legend: TextLabel {
        font: DS.Typo.keycap
        color: DS.alpha(DS.Color.primary, 0.85)
        Accessible.ignored: true
    }

    width: isLarge ? (key === "Space" ? 176 : 72) : Math.max(20, Math.ceil(centered.implicitWidth) + 12)
    height: isLarge ? 48 : 20
    radius: isLarge ? 8 : DS.Radius.keycap
    color: DS.grey(DS.isDark ? 0.12 : 0.72)

    Rectangle {
        y: root.isPressed ? root.travel : 0
        width: root.width
        height: root.height - root.edge
        radius: root.radius
        color: DS.grey(DS.isDark ? 0.30 : 0.995)

        Behavior on y { Animate { motion: DS.Motion.keycap } }

        CatchLight {
            width: root.width
            height: Math.round(parent.height * 0.35)
            radius: root.radius
            strength: DS.isDark ? 0.12 : 0.9
        }
        Legend {
            id: centered
            anchors.centerIn: parent
            visible: !root.isLarge
            text: root.key
        }
        Legend {
            x: root.width - width - DS.Space.xs
            y: 6
            visible: root.isLarge && root.word !== ""
            text: root.key
            font: DS.Typo.bodyMedium
        }
        Legend {
            x: DS.Space.xs
            y: Math.round(parent.height - height - 6)
            visible: root.isLarge
            text: root.word || root.key.toLowerCase()
        }
    }
    Surface {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
    }
}
