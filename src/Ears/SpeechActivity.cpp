#include "Ears/SpeechActivity.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double frameSeconds = 0.02;

/// Voiced speech carries its energy below about 2.7 kHz; noise spreads it evenly. The energy of the signal's
/// differences against its own tells them apart: about 2 for white noise, under 1 when the low frequencies lead.
constexpr double mostVoicedRoughness = 1.0;

/// A voiced frame stands this far above the recording's quietest tenth (about 8 dB), so that a steady hum, whatever
/// its pitch, is never taken for a voice.
constexpr double leastRiseOverFloor = 6.0;

/// The quietest voice the recognizers can still hear, as a mean square (an RMS of 0.003).
constexpr double quietestVoicedEnergy = 9e-6;

/// The shortest voiced sound that is a word ("no" has about 0.15 s of it); a click or a cough is shorter.
constexpr double shortestVoicedSeconds = 0.12;

/// Unvoiced sounds at the edges ("stop", "minutes") and the breath around them stay in.
constexpr double roomSeconds = 0.3;

struct Frame {
    double energy = 0;
    double roughness = 0;
};

std::vector<Frame> framesOf(SampleView samples, size_t length) {
    std::vector<Frame> frames;
    for (size_t start = 0; start + length <= samples.size(); start += length) {
        double energy = 0;
        double differences = 0;
        for (size_t index = start; index < start + length; ++index) {
            const double sample = samples[index];
            const double previous = index > 0 ? samples[index - 1] : sample;
            energy += sample * sample;
            differences += (sample - previous) * (sample - previous);
        }
        energy /= double(length);
        frames.push_back({energy, energy > 0 ? differences / double(length) / energy : 0});
    }
    return frames;
}

} // namespace

std::optional<SpeechActivity::Span> SpeechActivity::find(SampleView samples, int sampleRate) {
    const auto length = static_cast<size_t>(frameSeconds * sampleRate);
    const std::vector<Frame> frames = framesOf(samples, length);
    if (frames.empty())
        return std::nullopt;

    std::vector<double> energies;
    energies.reserve(frames.size());
    for (const Frame& frame : frames)
        energies.push_back(frame.energy);
    const auto tenth = energies.begin() + static_cast<std::ptrdiff_t>(energies.size() / 10);
    std::ranges::nth_element(energies, tenth);
    const double threshold = std::max(quietestVoicedEnergy, *tenth * leastRiseOverFloor);

    std::optional<size_t> first;
    size_t last = 0;
    size_t voiced = 0;
    for (size_t index = 0; index < frames.size(); ++index) {
        if (frames[index].energy < threshold || frames[index].roughness > mostVoicedRoughness)
            continue;
        first = first.value_or(index);
        last = index;
        ++voiced;
    }
    if (!first || double(voiced) * frameSeconds < shortestVoicedSeconds)
        return std::nullopt;
    const auto room = static_cast<size_t>(roomSeconds * sampleRate);
    const size_t begin = *first * length;
    return Span{begin > room ? begin - room : 0, std::min(samples.size(), (last + 1) * length + room)};
}
