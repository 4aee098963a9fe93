import QtQuick
import Velmora.Design

/// `Behavior on x { Animate { motion: DS.Motion.snappy } }`. With reduced motion the value jumps.
PropertyAnimation {
    property var motion: DS.Motion.snappy

    duration: DS.reducesMotion ? 0 : motion.duration
    easing: motion.easing
}
