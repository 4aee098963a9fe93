#include "Ears/SpeechActivity.h"

#include "Platform/Audio/Spectrum.h"

#include <algorithm>
#include <cmath>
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

/// A played note holds its spectrum from one frame to the next, where a voice never does: its pitch and the shape of
/// the mouth keep moving, even in a long vowel. Two frames this alike (the cosine of their spectra) are one tone.
constexpr double toneLikeness = 0.995;

/// Tones and music with no voice in them hold their spectrum between many pairs of neighbouring voiced frames (half
/// of them for quick notes, nine in ten for chords), speech between few: one in seven for a synthetic voice, one in
/// twenty for a person, one in four with a chime before the words. Music that goes on for a while before a short
/// phrase hides it (three beeps before "pause music" in a synthetic voice).
constexpr double mostSteadyShare = 0.4;

constexpr size_t spectrumSize = 512;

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

/// The share of neighbouring voiced frames whose spectra are alike as a held tone's.
double steadyShare(SampleView samples, const std::vector<size_t>& voiced, size_t length) {
    Spectrum spectrum{int(spectrumSize)};
    std::vector<float> previous;
    size_t pairs = 0;
    size_t steady = 0;
    for (size_t index = 0; index < voiced.size(); ++index) {
        const size_t start = voiced[index] * length;
        if (start + spectrumSize > samples.size())
            break;
        std::vector<float> current = spectrum.amplitudes(samples.subspan(start, spectrumSize));
        double norm = 0;
        for (const float amplitude : current)
            norm += double(amplitude) * amplitude;
        if (norm <= 0) {
            previous.clear();
            continue;
        }
        for (float& amplitude : current)
            amplitude = float(amplitude / std::sqrt(norm));
        if (index > 0 && voiced[index - 1] + 1 == voiced[index] && !previous.empty()) {
            double likeness = 0;
            for (size_t bin = 0; bin < current.size(); ++bin)
                likeness += double(current[bin]) * previous[bin];
            ++pairs;
            steady += likeness > toneLikeness ? 1 : 0;
        }
        previous = std::move(current);
    }
    return pairs > 0 ? double(steady) / double(pairs) : 0;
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

    std::vector<size_t> voiced;
    for (size_t index = 0; index < frames.size(); ++index) {
        if (frames[index].energy >= threshold && frames[index].roughness <= mostVoicedRoughness)
            voiced.push_back(index);
    }
    if (double(voiced.size()) * frameSeconds < shortestVoicedSeconds ||
        steadyShare(samples, voiced, length) >= mostSteadyShare)
        return std::nullopt;
    const auto room = static_cast<size_t>(roomSeconds * sampleRate);
    const size_t begin = voiced.front() * length;
    return Span{begin > room ? begin - room : 0, std::min(samples.size(), (voiced.back() + 1) * length + room)};
}
