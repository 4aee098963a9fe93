import QtQuick
import Velmora.Design

/// The background of a floating window. Nothing blurs what lies behind, so only a little may show through.
Rectangle {
    radius: DS.Radius.panel
    color: DS.alpha(DS.Color.glass, !DS.isSnapshot && DS.hasCompositor() ? 0.98 : 1)
}
