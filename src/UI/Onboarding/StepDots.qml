pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Design

/// One dot a step: the current one long, those done darker than those to come.
Row {
    id: root

    required property int count
    required property int index

    spacing: DS.Space.xs
    Accessible.role: Accessible.Indicator
    Accessible.name: "Onboarding progress"
    Accessible.description: "Step " + (index + 1) + " of " + count

    Repeater {
        model: root.count

        Rectangle {
            required property int modelData

            width: modelData === root.index ? 16 : 6
            height: 6
            radius: 3
            color: DS.Color.primary
            opacity: modelData === root.index ? 0.8 : modelData < root.index ? 0.35 : 0.15
            Accessible.ignored: true

            Behavior on width { Animate { motion: DS.Motion.page } }
            Behavior on opacity { Animate { motion: DS.Motion.page } }
        }
    }
}
