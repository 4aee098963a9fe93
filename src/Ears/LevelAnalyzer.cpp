/*
 * Cuts the incoming samples into frames of 512, whatever the size of the blocks they arrive in,
 * and moves a loudness and a set of band levels towards each frame's measurements. The levels
 * carry over between frames, which is what smooths them.
 */
#include "Ears/LevelAnalyzer.h"

#include <cmath>

namespace {

constexpr int frameSize = 512;
constexpr double lowestHertz = 90;
constexpr double highestHertz = 7000;

/// A meter jumps up and sinks back.
void follow(float& level, float target) {
    // From 0 towards 1 gives 0.6; back towards 0 then gives 0.45.
    level += (target - level) * (target > level ? 0.6F : 0.25F);
    if (level < 0.001F)
        level = 0;
}

} // namespace

LevelAnalyzer::LevelAnalyzer(int sampleRate) : m_spectrum(frameSize) {
    int previous = 0;
    for (int band = 0; band <= VoiceLevels::bandCount; ++band) {
        const double hertz = lowestHertz * std::pow(highestHertz / lowestHertz, 1.0 * band / VoiceLevels::bandCount);
        // Each edge lies above the last, so no band is empty. At 48000 Hz the first two both round
        // to bin 1, and the second moves to 2.
        previous = m_firstBins.at(band) = std::max(previous + 1, qRound(hertz * frameSize / sampleRate));
    }
}

std::optional<VoiceLevels> LevelAnalyzer::add(SampleView samples) {
    m_pending.insert(m_pending.end(), samples.begin(), samples.end());
    if (m_pending.size() < frameSize)
        return std::nullopt;
    SampleView rest = m_pending;
    for (; rest.size() >= frameSize; rest = rest.subspan(frameSize))
        analyze(rest.first(frameSize));
    // Of 1200 samples, two frames are analyzed and 176 wait here for the next call.
    m_pending = Samples(rest.begin(), rest.end());
    return m_levels;
}

void LevelAnalyzer::analyze(SampleView frame) {
    follow(m_levels.rms, Pcm::meterLevel(Pcm::rms(frame), -55, -12));
    const auto amplitudes = m_spectrum.amplitudes(frame);
    for (int band = 0; band < VoiceLevels::bandCount; ++band) {
        const SampleView bins(amplitudes.begin() + m_firstBins.at(band), amplitudes.begin() + m_firstBins.at(band + 1));
        follow(m_levels.bands.at(band), Pcm::meterLevel(Pcm::peak(bins), -65, -20));
    }
}
