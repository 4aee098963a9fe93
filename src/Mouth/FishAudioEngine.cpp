/*
 * Speaks through the Fish Audio web service and finds out whether the user's key and voice model
 * work there. The check and real sentences share request, so a check exercises the same address,
 * key and model as speech does. checkConnection records its result along with a fingerprint of the
 * settings, and canSpeak rules the engine out only while a failure and its fingerprint still
 * match.
 */
#include "Mouth/FishAudioEngine.h"

#include "Mouth/RemoteSpeech.h"
#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonObject>

namespace {

QString failureText(const Result<HttpResponse>& response) {
    if (!response)
        return response.error().kind == Failure::Kind::offline ? "Offline" : "Unreachable";
    // A success status arrives here when the body was empty, and reads "HTTP 200", for example.
    switch (response->status) {
    case 401:
    case 403: return "Invalid API key";
    case 402: return "No credits left";
    case 404:
    case 422: return "Voice model not found";
    default: return QString("HTTP %1").arg(response->status);
    }
}

} // namespace

FishAudioEngine::FishAudioEngine(const AppSettings& settings, HttpClient& http, const ServiceAddresses& addresses)
    : m_settings(settings), m_http(http), m_addresses(addresses) {}

QCoro::Task<> FishAudioEngine::checkConnection() {
    const auto stop = m_check.restart();
    // Recorded before the wait, so that settings edited meanwhile no longer match and the result
    // does not count for them.
    m_checkedSettings = settingsFingerprint();
    if (!m_settings.isFishConfigured()) {
        setConnection({});
        co_return;
    }
    setConnection({.kind = Connection::Kind::checking});
    HttpRequest greeting = request("Hi.", 1);
    greeting.totalTimeout = std::chrono::seconds(12);
    QElapsedTimer clock;
    clock.start();
    const auto response = co_await m_http.send(std::move(greeting), stop);
    // A newer check has taken over and sets the connection itself.
    if (stop.stop_requested())
        co_return;
    if (response && response->isSuccess() && !response->body.isEmpty())
        setConnection({.kind = Connection::Kind::connected, .latencyMS = static_cast<int>(clock.elapsed())});
    else
        setConnection({.kind = Connection::Kind::failed, .message = failureText(response)});
}

bool FishAudioEngine::canSpeak(const VoiceStyle&) const {
    // A check that failed with these settings would fail again; one made with others says nothing.
    const bool hasFailed = m_connection.kind == Connection::Kind::failed && checkedCurrentSettings();
    // A check that is running or was never made does not stand in the way of speaking.
    return m_settings.fishEnabled() && m_settings.isFishConfigured() && !hasFailed;
}

Stream<AudioClip> FishAudioEngine::synthesize(const QString& sentence, const VoiceStyle& style) {
    return RemoteSpeech::fetch(m_http, request(sentence, style.rate));
}

QByteArray FishAudioEngine::settingsFingerprint() const {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(m_settings.fishAPIKey().simplified().toUtf8());
    // The separator keeps key "ab" with model "c" apart from "a" with "bc". The simplified key
    // cannot contain a line break itself.
    hash.addData(QByteArrayView("\n"));
    hash.addData(m_settings.fishModelID().trimmed().toUtf8());
    return hash.result();
}

HttpRequest FishAudioEngine::request(const QString& text, double rate) const {
    // Raw PCM does not state its rate, so the one requested must be the one that RemoteSpeech puts
    // on the clip. Key and model are trimmed as in settingsFingerprint, so stray outer spaces
    // change neither.
    const QJsonObject body{{"text", text},
                           {"reference_id", m_settings.fishModelID().trimmed()},
                           {"format", "pcm"},
                           {"sample_rate", RemoteSpeech::sampleRate},
                           {"prosody", QJsonObject{{"speed", rate}}}};
    return HttpRequest::postJson(m_addresses.url(Service::fish, "/v1/tts"), body,
                                 {{"Authorization", "Bearer " + m_settings.fishAPIKey().simplified().toUtf8()}});
}
