#pragma once

#include "Support/Result.h"

#include <pulse/pulseaudio.h>

#include <functional>
#include <stop_token>

/// A connection to the sound server (PulseAudio, or PipeWire in its place) with at most one stream, driven by the one
/// thread that uses it. Each has its own connection, so a server that was restarted is simply found again.
class PulseStream {
public:
    /// `device` is what failures call it: "microphone" or "speaker".
    PulseStream(QString device, std::stop_token stop);
    ~PulseStream();
    Q_DISABLE_COPY_MOVE(PulseStream)

    Result<> connect();

    /// Connects and opens a mono float stream on the default device.
    Result<> open(pa_stream_direction_t direction, int sampleRate);

    /// Runs the connection until the condition holds.
    Result<> waitUntil(const std::function<bool()>& condition);
    Result<> waitFor(pa_operation* operation);

    pa_context* context() const { return m_context; }
    pa_stream* stream() const { return m_stream; }
    QString deviceName() const;

    Failure missing() const;
    Failure lost() const;

private:
    bool isBroken() const;

    QString m_device;
    std::stop_token m_stop;
    pa_mainloop* m_loop = pa_mainloop_new();
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
};
