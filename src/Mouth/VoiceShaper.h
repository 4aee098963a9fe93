#pragma once

#include "Mouth/VoiceStyle.h"
#include "Platform/Audio/PitchShifter.h"

/// Gives running speech from any engine its pitch, warmth and expressiveness. Neutral settings leave it untouched.
class VoiceShaper {
public:
    VoiceShaper(const VoiceStyle& style, int sampleRate);

    Samples process(Samples samples);

    /// What was held back, at the end of a sentence.
    Samples flush();

private:
    float colour(float sample);
    float stress(float sample);

    std::optional<PitchShifter> m_shifter;
    bool m_isNeutral;
    float m_bassGain;
    float m_trebleGain;
    float m_bassStep;
    float m_trebleStep;
    float m_envelopeStep;
    float m_stressExponent;
    float m_bass = 0;
    float m_belowTreble = 0;
    float m_envelope = 0;
};
