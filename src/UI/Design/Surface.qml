import QtQuick
import QtQuick.Window
import Velmora.Design

/// A rounded fill with a hairline inside its edge.
Rectangle {
    radius: DS.Radius.row
    color: DS.alpha(DS.Color.primary, 0.05)
    border.color: DS.Color.hairline
    border.width: Screen.devicePixelRatio >= 2 ? 0.5 : 1
    border.pixelAligned: false
}
