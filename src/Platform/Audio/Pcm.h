#pragma once

#include <QByteArray>

#include <span>
#include <vector>

/// Mono sound, from -1 to 1.
using Samples = std::vector<float>;
using SampleView = std::span<const float>;

struct AudioClip {
    Samples samples;
    int sampleRate = 0;

    double seconds() const { return samples.empty() ? 0 : static_cast<double>(samples.size()) / sampleRate; }
};

namespace Pcm {

Samples fromIntegers(std::span<const qint16> values);
std::vector<qint16> toIntegers(SampleView samples);

/// From and to signed 16-bit little-endian bytes.
Samples decode(QByteArrayView bytes);
QByteArray encode(SampleView samples);

/// The contents of a 16-bit WAV file.
QByteArray wav(const AudioClip& clip);

float rms(SampleView samples);
float peak(SampleView samples);

/// An amplitude as a meter shows it: 0 at `floorDecibels` and below, 1 at `ceilingDecibels` and above.
float meterLevel(float amplitude, float floorDecibels, float ceilingDecibels);

} // namespace Pcm
