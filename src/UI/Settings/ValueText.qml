import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// The figure beside a slider, in a fixed width so that the slider keeps still.
TextLabel {
    Layout.preferredWidth: 72
    horizontalAlignment: Text.AlignRight
    font: DS.mono(11, Font.Medium)
    color: DS.Color.secondary
}
