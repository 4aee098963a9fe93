/*
 * Posts a recording to a Whisper server as a multipart form and turns the JSON answer into plain
 * text.
 */
#include "Ears/WhisperClient.h"

#include "Support/Json.h"
#include "Support/Text.h"
#include "Support/Url.h"

#include <QUuid>

namespace {

HttpRequest inferenceRequest(const QUrl& root, const AudioClip& recording) {
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::Id128);
    // Both parts of the form open with this prefix. The random boundary keeps the audio's bytes
    // from being taken for the end of a part.
    const QByteArray field = "--" + boundary + "\r\nContent-Disposition: form-data; name=";
    // Longer speech gets longer to decode: a 10-second recording may take 6 + 5 = 11 seconds in
    // all.
    const std::chrono::seconds timeout(6 + qRound(recording.seconds() / 2));
    return {.url = Url::appending(root, "/inference"),
            .method = "POST",
            .headers = {{"Content-Type", "multipart/form-data; boundary=" + boundary}},
            .body = field + "\"file\"; filename=\"speech.wav\"\r\nContent-Type: audio/wav\r\n\r\n" +
                    Pcm::wav(recording) + "\r\n" + field + "\"response_format\"\r\n\r\njson\r\n--" + boundary +
                    "--\r\n",
            .totalTimeout = timeout};
}

} // namespace

QCoro::Task<Result<QString>> WhisperClient::transcribe(HttpClient& http, QUrl root, AudioClip recording,
                                                       std::stop_token stop) {
    const auto response = co_await http.send(inferenceRequest(root, recording), stop);
    if (!response)
        co_return fail(response.error());
    // A body that is no JSON object counts as an empty one, so it fails the string check below.
    const QJsonValue text = Json::parseObject(response->body).value_or(QJsonObject()).value("text");
    if (!response->isSuccess() || !text.isString())
        co_return fail(QString("The answer (HTTP %1) holds no transcript.").arg(response->status));
    co_return withoutNoiseNotes(text.toString());
}

QString WhisperClient::withoutNoiseNotes(QString text) {
    // Square brackets go wherever they stand, round ones only when they fill the whole text: "Call
    // Ann (later)" stays as it is.
    static const auto noises = Text::pattern(R"(\[[^\]]*\]|^\s*\([^)]*\)\s*$)");
    return text.remove(noises).simplified();
}
