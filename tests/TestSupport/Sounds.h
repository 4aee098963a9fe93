#pragma once

// Sounds to feed to the program, and measurements of those that it makes.

#include "Platform/Audio/Pcm.h"
#include "Support/Process.h"
#include "TestSupport/Testing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <numeric>

namespace Sounds {

inline Samples tone(double hertz, double seconds, int sampleRate, double amplitude = 0.2) {
    Samples samples(static_cast<size_t>(seconds * sampleRate));
    for (int index = 0; float& sample : samples)
        sample = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz * index++ / sampleRate));
    return samples;
}

/// Played notes one after another, each a chord of these keys (60 is middle C) with a few overtones, faded in and
/// out, and a breath of silence after it: music with nobody singing.
inline Samples music(const QList<QList<int>>& chords, double seconds) {
    constexpr int rate = 16'000;
    constexpr std::array overtones{1.0, 0.5, 0.33, 0.25};
    const double loudest = std::accumulate(overtones.begin(), overtones.end(), 0.0);
    Samples samples(rate / 2); // a moment before the first note, as a hold has
    for (const QList<int>& chord : chords) {
        const auto length = size_t(seconds * rate);
        for (size_t index = 0; index < length; ++index) {
            const double at = double(index) / rate;
            const double fade = std::min({1.0, at / 0.02, (seconds - at) / 0.08});
            double sample = 0;
            for (const int key : chord) {
                const double hertz = 440 * std::pow(2.0, (key - 69) / 12.0);
                for (size_t overtone = 0; overtone < overtones.size(); ++overtone)
                    sample += overtones[overtone] * std::sin(2 * std::numbers::pi * hertz * double(overtone + 1) * at);
            }
            samples.push_back(float(0.25 * fade * sample / (double(chord.size()) * loudest)));
        }
        samples.resize(samples.size() + rate / 20);
    }
    samples.resize(samples.size() + rate / 2);
    return samples;
}

/// The samples of a 16-bit WAV file with the plain header.
inline Samples read(const QString& path) {
    return Pcm::decode(Sandbox::read(path).mid(44));
}

/// Has Flite say the text into a 16 kHz WAV file, and returns its path.
inline QString speechFile(const QString& text, const QString& voice) {
    const QString path = Sandbox::path(QString::number(qHash(text + voice)) + ".wav");
    EXPECT_TRUE(Process::runBlocking({.program = "flite", .arguments = {"-voice", voice, "-t", text, "-o", path}}));
    return path;
}

/// The median fundamental of the loud frames, in hertz.
inline double pitch(SampleView samples, int sampleRate) {
    const int frameSize = sampleRate / 25;
    std::vector<double> pitches;
    for (; std::ssize(samples) >= frameSize; samples = samples.subspan(frameSize)) {
        const SampleView frame = samples.first(frameSize);
        if (Pcm::rms(frame) < 0.04)
            continue;
        const auto likeness = [frame](int lag) {
            return std::inner_product(frame.begin() + lag, frame.end(), frame.begin(), 0.0);
        };
        std::vector<int> lags(sampleRate / 70 - sampleRate / 400);
        std::iota(lags.begin(), lags.end(), sampleRate / 400);
        pitches.push_back(1.0 * sampleRate / std::ranges::max(lags, {}, likeness));
    }
    std::ranges::sort(pitches);
    return pitches.empty() ? 0 : pitches[pitches.size() / 2];
}

} // namespace Sounds
