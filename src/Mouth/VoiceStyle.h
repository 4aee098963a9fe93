#pragma once

#include <QString>

#include <optional>

class AppSettings;

/// How one reply is to sound: the voice settings, resolved and clamped.
struct VoiceStyle {
    std::optional<QString> systemVoice; ///< Set when the user chose one over the neural voices.
    QString neuralVoice = "af_heart";
    QString blendVoice;
    int blendPercent = 0; ///< 0 without a blend.
    double rate = 1;
    double pitchSemitones = 0;
    double warmth = 0;
    double expressiveness = 1;

    static VoiceStyle from(const AppSettings& settings);
};
