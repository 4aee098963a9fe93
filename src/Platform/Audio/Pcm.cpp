#include "Platform/Audio/Pcm.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numeric>

Samples Pcm::fromIntegers(std::span<const qint16> values) {
    Samples samples(values.size());
    std::ranges::transform(values, samples.begin(), [](qint16 value) { return static_cast<float>(value) / 32768; });
    return samples;
}

std::vector<qint16> Pcm::toIntegers(SampleView samples) {
    std::vector<qint16> values(samples.size());
    std::ranges::transform(samples, values.begin(), [](float sample) {
        return static_cast<qint16>(std::clamp(sample * 32768, -32768.0F, 32767.0F));
    });
    return values;
}

Samples Pcm::decode(QByteArrayView bytes) {
    std::vector<qint16> values(bytes.size() / 2);
    if (!values.empty())
        qFromLittleEndian<qint16>(bytes.data(), std::ssize(values), values.data());
    return fromIntegers(values);
}

QByteArray Pcm::encode(SampleView samples) {
    QByteArray bytes(std::ssize(samples) * 2, Qt::Uninitialized);
    if (!samples.empty())
        qToLittleEndian<qint16>(toIntegers(samples).data(), std::ssize(samples), bytes.data());
    return bytes;
}

QByteArray Pcm::wav(const AudioClip& clip) {
    constexpr quint32 formatSize = 16;
    constexpr quint16 integerFormat = 1;
    constexpr quint16 channels = 1;
    constexpr quint16 frameSize = 2;
    constexpr quint16 bits = 16;
    const QByteArray data = encode(clip.samples);
    const auto dataSize = static_cast<quint32>(data.size());
    const auto rate = static_cast<quint32>(clip.sampleRate);

    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << 36 + dataSize;
    out.writeRawData("WAVEfmt ", 8);
    out << formatSize << integerFormat << channels << rate << rate * frameSize << frameSize << bits;
    out.writeRawData("data", 4);
    out << dataSize;
    return header + data;
}

float Pcm::rms(SampleView samples) {
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    return samples.empty() ? 0 : static_cast<float>(std::sqrt(energy / static_cast<double>(samples.size())));
}

float Pcm::peak(SampleView samples) {
    float highest = 0;
    for (const float sample : samples)
        highest = std::max(highest, std::abs(sample));
    return highest;
}

float Pcm::meterLevel(float amplitude, float floorDecibels, float ceilingDecibels) {
    const float decibels = 20 * std::log10(std::max(amplitude, 1e-9F));
    return std::clamp((decibels - floorDecibels) / (ceilingDecibels - floorDecibels), 0.0F, 1.0F);
}
