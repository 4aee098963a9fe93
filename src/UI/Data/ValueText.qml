import QtQuick
import Velmora.Design

/// A figure of the data page, in the monospaced face.
TextLabel {
    property bool isStrong: false

    font: DS.mono(11, isStrong ? Font.DemiBold : Font.Normal)
    color: isStrong ? DS.Color.primary : DS.Color.secondary
}
