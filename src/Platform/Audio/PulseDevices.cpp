#include "Platform/Audio/AudioDevices.h"
#include "Platform/Audio/PulseStream.h"

#include <cstring>

namespace {

/// When the last real device goes, the server puts the echo of an output, or a dummy output, in its place.
bool isRealDevice(const QString& name) {
    return !name.isEmpty() && !name.endsWith(".monitor") && name != "auto_null";
}

class PulseMicrophone final : public Microphone {
public:
    explicit PulseMicrophone(std::stop_token stop) : pulse("microphone", std::move(stop)) {}

    Result<Samples> read() override {
        if (const auto ready = pulse.waitUntil([this] { return pa_stream_readable_size(pulse.stream()) > 0; }); !ready)
            return fail(ready.error());
        const void* data = nullptr;
        size_t size = 0;
        if (!isRealDevice(pulse.deviceName()) || pa_stream_peek(pulse.stream(), &data, &size) < 0)
            return fail(pulse.lost());
        Samples samples(size / sizeof(float));
        if (data) // Else a gap in the recording, which stays silent.
            std::memcpy(samples.data(), data, samples.size() * sizeof(float));
        if (size > 0)
            pa_stream_drop(pulse.stream());
        return samples;
    }

    PulseStream pulse;
};

class PulseSpeaker final : public Speaker {
public:
    explicit PulseSpeaker(std::stop_token stop) : pulse("speaker", std::move(stop)) {}

    Result<> write(SampleView samples) override {
        if (auto ready = pulse.waitUntil([this] { return pa_stream_writable_size(pulse.stream()) > 0; }); !ready)
            return ready;
        if (!isRealDevice(pulse.deviceName()) ||
            pa_stream_write(pulse.stream(), samples.data(), samples.size_bytes(), nullptr, 0, PA_SEEK_RELATIVE) < 0)
            return fail(pulse.lost());
        // Nothing runs the connection between two calls, so the samples are sent now.
        return pulse.waitUntil([this] { return pa_context_is_pending(pulse.context()) == 0; });
    }

    Result<> drain() override { return pulse.waitFor(pa_stream_drain(pulse.stream(), nullptr, nullptr)); }

    PulseStream pulse;
};

template <typename Device>
Result<std::unique_ptr<Device>> open(pa_stream_direction_t direction, int sampleRate, std::stop_token stop) {
    auto device = std::make_unique<Device>(std::move(stop));
    if (const auto opened = device->pulse.open(direction, sampleRate); !opened)
        return fail(opened.error());
    if (!isRealDevice(device->pulse.deviceName()))
        return fail(device->pulse.missing());
    return device;
}

class PulseDevices final : public AudioDevices {
public:
    Result<std::unique_ptr<Microphone>> openMicrophone(int sampleRate, std::stop_token stop) override {
        return open<PulseMicrophone>(PA_STREAM_RECORD, sampleRate, std::move(stop));
    }

    Result<std::unique_ptr<Speaker>> openSpeaker(int sampleRate, std::stop_token stop) override {
        return open<PulseSpeaker>(PA_STREAM_PLAYBACK, sampleRate, std::move(stop));
    }

    Result<> checkMicrophone() override {
        QString name;
        const auto noteName = [](pa_context*, const pa_server_info* info, void* target) {
            if (info)
                *static_cast<QString*>(target) = QString::fromUtf8(info->default_source_name);
        };
        PulseStream pulse("microphone", {});
        if (auto connected = pulse.connect(); !connected)
            return connected;
        if (!pulse.waitFor(pa_context_get_server_info(pulse.context(), noteName, &name)) || !isRealDevice(name))
            return fail(pulse.missing());
        return {};
    }
};

} // namespace

std::shared_ptr<AudioDevices> AudioDevices::shared() {
    static const auto instance = std::make_shared<PulseDevices>();
    return instance;
}
