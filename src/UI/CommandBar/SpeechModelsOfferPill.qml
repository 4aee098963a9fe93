import QtQuick
import Velmora.CommandBar
import Velmora.Design

/// The offer of the speech models, once, in the bar: a press gets both, or cancels while they come.
PressableButton {
    id: root

    required property SpeechModelsOfferModel model

    /// In a crowded header the label gives way down to its first words; the tooltip still says what comes.
    readonly property real narrowestWidth: 120

    objectName: "command-bar-speech-models-pill"
    implicitHeight: 24
    horizontalPadding: DS.Space.xs
    text: model.labelText
    help: model.help
    Accessible.description: "Downloads Whisper, which writes what you say, and Piper, a natural voice, to this computer"
    onClicked: model.act()

    contentItem: SymbolLabel {
        symbol: "waveform"
        symbolColor: DS.Color.accent
        text: root.text
        font: DS.mono(11, Font.Medium)
        spacing: 5
    }
    background: Surface {
        radius: DS.Radius.pill
        color: DS.alpha(DS.Color.accent, 0.14)
        border.color: DS.alpha(DS.Color.accent, 0.42)
    }
}
