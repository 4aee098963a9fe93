/*
 * Fetches a sentence over HTTP for the cloud and Kokoro engines. fetch returns its stream at once,
 * while download waits for the whole answer and then pushes a single clip or fails the stream.
 */
#include "Mouth/RemoteSpeech.h"

using namespace std::chrono_literals;

namespace {

Result<AudioClip> speechIn(const HttpResponse& response) {
    if (!response.isSuccess())
        return fail(QString("HTTP %1").arg(response.status));
    // A success status alone does not prove that there is sound. The minimum length also turns
    // away an empty body.
    const QByteArray type = headerValue(response.headers, "Content-Type").toLower();
    AudioClip clip{Pcm::decode(response.body), RemoteSpeech::sampleRate};
    // Text or compressed sound, taken for samples, is noise several times as loud as any voice.
    if (type.contains("json") || type.contains("html") || clip.seconds() < 0.02 || Pcm::rms(clip.samples) > 0.45F)
        return fail("The answer is not speech.");
    return clip;
}

QCoro::Task<> download(HttpClient& http, HttpRequest request, StreamWriter<AudioClip> output) {
    const auto response = co_await http.send(std::move(request), output.stopToken());
    if (auto clip = response ? speechIn(*response) : fail(response.error())) {
        output.push(std::move(*clip));
        output.finish();
    } else {
        output.fail(clip.error());
    }
}

} // namespace

Stream<AudioClip> RemoteSpeech::fetch(HttpClient& http, HttpRequest request) {
    // These replace whatever timeouts the caller set.
    request.idleTimeout = 8s;
    request.totalTimeout = 30s;
    auto [writer, clips] = Stream<AudioClip>::open();
    // The task runs on by itself and refers to the client, which must outlive it.
    download(http, std::move(request), writer);
    return std::move(clips);
}
