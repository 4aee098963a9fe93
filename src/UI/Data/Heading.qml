import QtQuick
import Velmora.Design

/// The heading of a part of a card, in capitals.
TextLabel {
    font: DS.mono(10, Font.DemiBold)
    color: DS.Color.accent
    wraps: true
}
