#include "Mouth/VoiceShaper.h"

#include <cmath>
#include <numbers>

namespace {

/// The mean amplitude of an ordinary syllable, which expressiveness leaves as it is.
constexpr float ordinaryAmplitude = 0.08F;

float gain(double decibels) {
    return static_cast<float>(std::pow(10, decibels / 20));
}

/// The share of the way that a one-pole low-pass filter moves towards each sample.
float lowPassStep(double hertz, int sampleRate) {
    return static_cast<float>(1 - std::exp(-2 * std::numbers::pi * hertz / sampleRate));
}

/// Rounds off the peaks that would clip.
float limited(float sample) {
    constexpr float knee = 0.8F;
    const float excess = std::abs(sample) - knee;
    return excess <= 0 ? sample : std::copysign(knee + (1 - knee) * std::tanh(excess / (1 - knee)), sample);
}

} // namespace

VoiceShaper::VoiceShaper(const VoiceStyle& style, int sampleRate)
    : m_isNeutral(style.warmth == 0 && style.expressiveness == 1),
      m_bassGain(gain(5 * style.warmth)),
      m_trebleGain(gain(-8 * style.warmth)),
      m_bassStep(lowPassStep(300, sampleRate)),
      m_trebleStep(lowPassStep(2000, sampleRate)),
      m_envelopeStep(lowPassStep(8, sampleRate)),
      m_stressExponent(static_cast<float>(style.expressiveness - 1)) {
    if (std::abs(style.pitchSemitones) > 0.01)
        m_shifter.emplace(sampleRate, style.pitchSemitones);
}

Samples VoiceShaper::process(Samples samples) {
    if (!m_isNeutral) {
        for (float& sample : samples)
            sample = limited(colour(stress(sample)));
    }
    return m_shifter ? m_shifter->process(samples) : samples;
}

Samples VoiceShaper::flush() {
    return m_shifter ? m_shifter->flush() : Samples();
}

/// Warmth tilts the spectrum: more bass and less treble, or the reverse.
float VoiceShaper::colour(float sample) {
    m_bass += (sample - m_bass) * m_bassStep;
    m_belowTreble += (sample - m_belowTreble) * m_trebleStep;
    return m_bass * m_bassGain + (m_belowTreble - m_bass) + (sample - m_belowTreble) * m_trebleGain;
}

/// Expressiveness widens or flattens the difference between stressed and unstressed syllables.
float VoiceShaper::stress(float sample) {
    m_envelope += (std::abs(sample) - m_envelope) * m_envelopeStep;
    return sample * std::pow(std::clamp(m_envelope / ordinaryAmplitude, 0.2F, 3.0F), m_stressExponent);
}
