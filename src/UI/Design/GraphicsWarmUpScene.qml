import QtQuick
import Velmora.Design

/// Fills flat, rounded, bordered, graded and half-seen, text and a symbol: what the bar and the pill draw first.
Rectangle {
    color: DS.Color.window

    Rectangle {
        x: 4
        y: 4
        width: 152
        height: 40
        radius: 12
        border.width: 1
        border.color: DS.Color.hairline
        opacity: 0.9
        gradient: Gradient {
            GradientStop { position: 0; color: DS.alpha(DS.Color.accent, 0.2) }
            GradientStop { position: 1; color: DS.alpha(DS.Color.accent, 0.05) }
        }

        SymbolIcon {
            x: 8
            y: 12
            name: "mic.fill"
            size: 13
        }
        Text {
            x: 28
            y: 11
            text: "Velmora 0123"
            font: DS.font(13)
            color: DS.Color.primary
        }
    }
}
