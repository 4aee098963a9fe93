/*
 * Exposes the call session and the whisper text in AppState to a card, and passes the user's
 * commands to the caller service. The session getters go through call() and give an empty, false
 * or zero value when there is no session. Session and whisper text have separate signals, each
 * forwarded from the state.
 */
#include "UI/Cards/LiveCallCardModel.h"

#include "Pipeline/AppState.h"
#include "Tools/Calls/CallTexts.h"
#include "Tools/Calls/CloudCallerAgentService.h"

LiveCallCardModel::LiveCallCardModel(AppState& state, CloudCallerAgentService& caller)
    : m_state(state), m_caller(caller) {
    connect(&state, &AppState::activeCallSessionChanged, this, &LiveCallCardModel::changed);
    connect(&state, &AppState::callWhisperTextChanged, this, &LiveCallCardModel::whisperTextChanged);
}

// Points into the optional held by the state, so use the result at once and do not keep it:
// replacing or clearing the session makes it invalid.
const CallSession* LiveCallCardModel::call() const {
    return m_state.activeCallSession() ? &*m_state.activeCallSession() : nullptr;
}

bool LiveCallCardModel::isPresent() const {
    return call() != nullptr;
}

QString LiveCallCardModel::calleeTitle() const {
    return call() ? call()->calleeTitle : QString();
}

QString LiveCallCardModel::statusText() const {
    return call() ? rawValue(call()->status) : QString();
}

bool LiveCallCardModel::isCompleted() const {
    return call() && call()->status == CallStatus::completed;
}

bool LiveCallCardModel::savedToNotes() const {
    return call() && call()->savedToNotes;
}

QString LiveCallCardModel::clock() const {
    return CallTexts::clock(call() ? call()->elapsedSeconds : 0);
}

QVariantList LiveCallCardModel::recentLines() const {
    QVariantList lines;
    if (!call())
        return lines;
    // Starts three lines before the end, but not before the first: five lines start at index 2,
    // and two lines give -1, which is raised to 0.
    for (const TranscriptLine& line : call()->transcript.mid(std::max<qsizetype>(call()->transcript.size() - 3, 0))) {
        lines.append(QVariantMap{{"id", line.id.toString()},
                                 {"speaker", rawValue(line.speaker)},
                                 {"text", line.text},
                                 {"isVelmora", line.speaker == CallSpeaker::velmora}});
    }
    return lines;
}

QString LiveCallCardModel::whisperText() const {
    return m_state.callWhisperText();
}

void LiveCallCardModel::setWhisperText(const QString& text) {
    // Nothing is stored here; the state's own signal comes back as whisperTextChanged.
    m_state.setCallWhisperText(text);
}

void LiveCallCardModel::injectWhisper(const QString& text) {
    m_caller.injectInstruction(text);
}

void LiveCallCardModel::endCall() {
    m_caller.completeCallAndSaveToNotes();
}
