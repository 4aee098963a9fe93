import QtQuick
import Velmora.Design

/// The wizard's backdrop: translucent glass where a compositor blends it with what lies behind, flat grey where none
/// does, and an opaque grey in pictures.
Rectangle {
    readonly property bool isTranslucent: !DS.isSnapshot && DS.hasCompositor()

    radius: isTranslucent ? DS.Radius.panel : 0
    color: DS.isSnapshot ? DS.grey(DS.isDark ? 0.16 : 0.965) : DS.alpha(DS.Color.glass, isTranslucent ? 0.98 : 1)

    GlassHairline {
        visible: parent.isTranslucent
        radius: parent.radius
    }
}
