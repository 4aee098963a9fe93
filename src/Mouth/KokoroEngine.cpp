/*
 * Speaks through a Kokoro server over HTTP and keeps track of whether it answers. prepare starts a
 * health check, which passes through preparing and ends in ready or unavailable. canSpeak accepts
 * only ready, and noteFailure falls back to unavailable, from where the next prepare checks again.
 */
#include "Mouth/KokoroEngine.h"

#include "Mouth/OpenSourceVoiceCatalog.h"
#include "Mouth/RemoteSpeech.h"
#include "Settings/ServiceAddresses.h"

#include <QJsonObject>

#include <numeric>

namespace {

/// "af_heart", or "af_heart(7)+af_bella(3)".
QString voiceFormula(const VoiceStyle& style) {
    if (style.blendPercent == 0)
        return style.neuralVoice;
    // Reduces the weights to the smallest whole numbers: 30 percent has the divisor 10 and gives 7
    // and 3, while 25 percent gives 3 and 1.
    const int unit = std::gcd(style.blendPercent, 100);
    return QString("%1(%2)+%3(%4)")
        .arg(style.neuralVoice, QString::number((100 - style.blendPercent) / unit), style.blendVoice,
             QString::number(style.blendPercent / unit));
}

} // namespace

KokoroEngine::KokoroEngine(HttpClient& http, const ServiceAddresses& addresses)
    : m_http(http), m_addresses(addresses) {}

QList<KokoroEngine::Voice> KokoroEngine::voices() {
    QList<Voice> voices;
    for (const auto& row : OpenSourceVoiceCatalog::allVoices()) {
        // The other families have no voices of their own on the server. The prefix is cut off, so
        // "kokoro:af_heart" becomes "af_heart".
        if (row.engineFamily == OpenSourceVoiceCatalog::kokoroFamily)
            voices.append({row.id.section(':', 1), row.name});
    }
    return voices;
}

void KokoroEngine::prepare() {
    // The task runs on without being awaited. It sets preparing before its first wait, so calling
    // prepare again meanwhile starts no second check.
    if (m_state.kind == State::Kind::idle || m_state.kind == State::Kind::unavailable)
        checkHealth();
}

QCoro::Task<> KokoroEngine::checkHealth() {
    const auto stop = m_check.restart();
    const auto root = m_addresses.root(Service::kokoro);
    if (!root) {
        setState({State::Kind::unavailable, "Set the Kokoro address to a server on this machine."});
        co_return;
    }
    setState({.kind = State::Kind::preparing});
    const auto response =
        co_await m_http.send({.url = Url::appending(*root, "/health"), .totalTimeout = std::chrono::seconds(3)}, stop);
    // A superseded check leaves the state to its successor.
    if (stop.stop_requested())
        co_return;
    if (response && response->isSuccess())
        setState({.kind = State::Kind::ready});
    else
        setState({State::Kind::unavailable,
                  "Start a Kokoro-FastAPI server at " + root->toDisplayString() + " to use the neural voices."});
}

void KokoroEngine::noteFailure(const Failure& failure) {
    setState({State::Kind::unavailable, "The Kokoro server could not speak; try restarting it. " + failure.message});
}

QString KokoroEngine::displayName() const {
    return OpenSourceVoiceCatalog::kokoroFamily;
}

bool KokoroEngine::canSpeak(const VoiceStyle& style) const {
    return !style.systemVoice && m_state.kind == State::Kind::ready;
}

Stream<AudioClip> KokoroEngine::synthesize(const QString& sentence, const VoiceStyle& style) {
    // No sample rate is sent, yet RemoteSpeech labels the answer with its own constant, so the
    // server's PCM has to come at that rate.
    const QJsonObject body{{"model", "kokoro"},
                           {"input", sentence},
                           {"voice", voiceFormula(style)},
                           {"speed", style.rate},
                           {"response_format", "pcm"}};
    return RemoteSpeech::fetch(m_http,
                               HttpRequest::postJson(m_addresses.url(Service::kokoro, "/v1/audio/speech"), body));
}
