/*
 * Turns key presses into transcripts. A press only starts a timer; if the key is still down when
 * it fires, the microphone session opens, and letting go then finishes it. A session ends in
 * heard(), in giveUp() with a reason, or in cancel(), and each way returns the phase to idle and
 * silences the meter.
 */
#include "Pipeline/PushToTalk.h"

#include "Pipeline/AppState.h"
#include "Settings/AppSettings.h"

using namespace std::chrono_literals;

namespace {

constexpr auto holdThreshold = 160ms;
constexpr auto finalWordGrace = 150ms;

} // namespace

PushToTalk::PushToTalk(AppState& state, SpeechListening& ears, const AppSettings& settings)
    : m_state(state), m_ears(ears), m_settings(settings) {
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setTimerType(Qt::PreciseTimer);
    m_holdTimer.setInterval(holdThreshold);
    connect(&m_holdTimer, &QTimer::timeout, this, &PushToTalk::listen);
}

PushToTalk::~PushToTalk() {
    // The callbacks given to m_ears capture this object, so an open session is cancelled before it
    // goes.
    if (m_phase != Phase::idle)
        m_ears.cancel();
}

void PushToTalk::press() {
    m_holdTimer.start();
}

void PushToTalk::release() {
    // Let go after 100 ms, the timer has not fired, so listen() never runs and the press was a
    // tap.
    m_holdTimer.stop();
    if (m_phase == Phase::listening)
        finish();
}

void PushToTalk::cancel() {
    m_holdTimer.stop();
    m_finishing.stop();
    // With no session open, m_draft is out of date, and restoring it would overwrite what the user
    // has typed since.
    if (m_phase == Phase::idle)
        return;
    setPhase(Phase::idle);
    m_ears.cancel();
    m_state.setInputText(m_draft);
    clearMeter();
}

void PushToTalk::listen() {
    // Drops a session that is still finishing and puts its draft back, so that the draft read
    // below is the typed text and not a partial transcript.
    cancel();
    Q_EMIT holdBegan();
    setPhase(Phase::listening);
    m_draft = m_state.inputText();
    m_state.setInputText({});
    m_state.setLiveTranscript({});
    m_state.setMascotState(MascotState::listening);
    const auto showPartial = [this](const QString& text) {
        m_state.setLiveTranscript(text);
        m_state.setInputText(text);
    };
    m_notice.clear();
    m_ears.start(m_state.mode(), {.onPartial = showPartial,
                                  .onLevels = [this](const VoiceLevels& levels) { m_state.setVoiceLevels(levels); },
                                  .onFailure = [this](const Failure& failure) { giveUp(failure.message); },
                                  .onNotice = [this](const QString& notice) { m_notice = notice; }});
}

QCoro::Task<> PushToTalk::finish() {
    const auto stop = m_finishing.restart();
    setPhase(Phase::finishing);
    // Nothing listens any more, whatever the recognizer is still doing.
    m_state.setMascotState(MascotState::thinking);
    m_state.setStatusOverride("Writing down what you said…");
    const auto result = co_await m_ears.finish(m_settings.finalWordGrace() ? finalWordGrace : 0ms);
    // cancel() or giveUp() has already reset the state, which a newer session may be using by now.
    if (stop.stop_requested())
        co_return;
    const QString transcript = result.value_or(QString()).trimmed();
    if (transcript.isEmpty()) {
        // A recognizer that succeeded but heard nothing gets the hint; a failed one gives its own
        // message.
        giveUp(result ? "Didn't catch that. Hold the shortcut and try again." : result.error().message);
        co_return;
    }
    // The session is closed before heard() is sent, since that starts a turn at once. The draft is
    // not restored here: the transcript takes its place.
    setPhase(Phase::idle);
    clearMeter();
    m_state.setLiveTranscript(transcript);
    m_state.setInputText({});
    Q_EMIT heard(transcript, std::exchange(m_notice, {}));
}

void PushToTalk::giveUp(const QString& reason) {
    // A failure can be reported while finish() still waits; this stops it from giving up a second
    // time.
    m_finishing.stop();
    setPhase(Phase::idle);
    clearMeter();
    m_state.setInputText(m_draft);
    m_state.setMascotState(MascotState::idle);
    m_state.setStatusOverride(reason);
}

void PushToTalk::setPhase(Phase phase) {
    m_phase = phase;
    m_state.setWritingDown(phase == Phase::finishing);
}

void PushToTalk::clearMeter() {
    m_state.setVoiceLevels(VoiceLevels::silent());
}
