#include "Platform/Audio/PulseStream.h"

#include <QDeadlineTimer>

using namespace std::chrono_literals;

namespace {

/// Long enough for a wireless headset to wake up.
constexpr auto longestSilence = 5s;
constexpr pa_usec_t blockTime = 20 * PA_USEC_PER_MSEC;
constexpr pa_usec_t playbackBufferTime = 100 * PA_USEC_PER_MSEC;

} // namespace

PulseStream::PulseStream(QString device, std::stop_token stop) : m_device(std::move(device)), m_stop(std::move(stop)) {}

PulseStream::~PulseStream() {
    if (m_context)
        pa_context_disconnect(m_context);
    if (m_stream)
        pa_stream_unref(m_stream);
    if (m_context)
        pa_context_unref(m_context);
    if (m_loop)
        pa_mainloop_free(m_loop);
}

Result<> PulseStream::connect() {
    m_context = m_loop ? pa_context_new(pa_mainloop_get_api(m_loop), "Velmora") : nullptr;
    if (m_context && pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        waitUntil([this] { return pa_context_get_state(m_context) == PA_CONTEXT_READY; }))
        return {};
    if (m_stop.stop_requested())
        return fail(Failure::cancelled());
    return fail(Failure::unavailable("No " + m_device + ": the sound server is not running."));
}

Result<> PulseStream::open(pa_stream_direction_t direction, int sampleRate) {
    if (auto connected = connect(); !connected)
        return connected;
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), 1};
    m_stream = pa_stream_new(m_context, direction == PA_STREAM_RECORD ? "Listening" : "Speaking", &format, nullptr);
    if (!m_stream)
        return fail(missing());

    const auto bytes = [&format](pa_usec_t time) { return static_cast<uint32_t>(pa_usec_to_bytes(time, &format)); };
    const pa_buffer_attr buffer{.maxlength = UINT32_MAX,
                                .tlength = bytes(playbackBufferTime),
                                .prebuf = bytes(blockTime),
                                .minreq = bytes(blockTime),
                                .fragsize = bytes(blockTime)};
    const int status =
        direction == PA_STREAM_RECORD
            ? pa_stream_connect_record(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY)
            : pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr);
    if (status >= 0 && waitUntil([this] { return pa_stream_get_state(m_stream) == PA_STREAM_READY; }))
        return {};
    return fail(m_stop.stop_requested() ? Failure::cancelled() : missing());
}

Result<> PulseStream::waitUntil(const std::function<bool()>& condition) {
    const std::stop_callback wake(m_stop, [this] { pa_mainloop_wakeup(m_loop); });
    const QDeadlineTimer deadline(longestSilence);
    while (!m_stop.stop_requested()) {
        if (isBroken())
            return fail(lost());
        if (condition())
            return {};
        if (deadline.hasExpired())
            return fail(Failure::timedOut("The " + m_device + " stopped responding."));
        // Preparing clears a wake-up that came just before it, hence the second look at the token.
        const int prepared = pa_mainloop_prepare(m_loop, static_cast<int>(deadline.remainingTime() * 1000));
        if (m_stop.stop_requested())
            pa_mainloop_wakeup(m_loop);
        if (prepared < 0 || pa_mainloop_poll(m_loop) < 0 || pa_mainloop_dispatch(m_loop) < 0)
            return fail(lost());
    }
    return fail(Failure::cancelled());
}

Result<> PulseStream::waitFor(pa_operation* operation) {
    if (!operation)
        return fail(lost());
    auto outcome = waitUntil([operation] { return pa_operation_get_state(operation) == PA_OPERATION_DONE; });
    pa_operation_unref(operation);
    return outcome;
}

QString PulseStream::deviceName() const {
    return QString::fromUtf8(pa_stream_get_device_name(m_stream));
}

Failure PulseStream::missing() const {
    return Failure::unavailable("No " + m_device + " was found. Check your sound settings.");
}

Failure PulseStream::lost() const {
    return Failure::failed("The " + m_device + " was disconnected.");
}

bool PulseStream::isBroken() const {
    return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) ||
           (m_stream && !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)));
}
