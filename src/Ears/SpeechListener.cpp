#include "Ears/SpeechListener.h"

#include "Ears/LevelAnalyzer.h"
#include "Ears/SpeechActivity.h"
#include "Ears/WhisperClient.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

LOG_CATEGORY(lcEars, "ears")

namespace {

/// A stuck key must not keep the microphone open for ever.
constexpr double longestRecordingSeconds = 300;

using News = std::variant<QString, VoiceLevels, Failure>;

QCoro::Task<> report(Stream<News> news, SpeechListening::Callbacks callbacks, std::stop_token stop) {
    while (const auto item = co_await news.next(stop)) {
        if (const auto* text = std::get_if<QString>(&*item); text && callbacks.onPartial)
            callbacks.onPartial(*text);
        if (const auto* levels = std::get_if<VoiceLevels>(&*item); levels && callbacks.onLevels)
            callbacks.onLevels(*levels);
        if (const auto* failure = std::get_if<Failure>(&*item)) {
            if (callbacks.onFailure)
                callbacks.onFailure(*failure);
            break;
        }
    }
}

/// Records until `microphone` is stopped.
Result<AudioClip> record(AudioDevices& audio, const std::stop_token& microphone, const StreamWriter<Samples>& decoder,
                         const StreamWriter<News>& news) {
    AudioClip recording{.sampleRate = SpeechRecognizer::sampleRate};
    LevelAnalyzer analyzer(recording.sampleRate);
    const auto device = audio.openMicrophone(recording.sampleRate, microphone);
    while (recording.seconds() < longestRecordingSeconds) {
        auto samples = device ? (*device)->read() : fail(device.error());
        if (!samples && samples.error().isCancelled())
            break;
        if (!samples) {
            news.push(samples.error());
            decoder.fail(samples.error());
            return fail(samples.error());
        }
        if (const auto levels = analyzer.add(*samples))
            news.push(*levels);
        recording.samples.insert(recording.samples.end(), samples->begin(), samples->end());
        decoder.push(std::move(*samples));
    }
    decoder.finish();
    return recording;
}

Result<QString> decode(SpeechRecognizer& recognizer, Stream<Samples>& audio, const StreamWriter<News>& news,
                       const std::stop_token& stop) {
    const std::stop_callback dropBacklog(stop, [&audio] { audio.cancel(); });
    return recognizer.transcribe(audio, [&news](const QString& text) { news.push(text); });
}

/// The built-in recognizer over a whole recording, once its live pass has been stopped.
Result<QString> hearAgain(SpeechRecognizer& recognizer, const Samples& samples) {
    constexpr size_t block = SpeechRecognizer::sampleRate / 50;
    std::vector<Samples> blocks;
    for (size_t start = 0; start < samples.size(); start += block)
        blocks.emplace_back(samples.begin() + std::ptrdiff_t(start),
                            samples.begin() + std::ptrdiff_t(std::min(samples.size(), start + block)));
    auto audio = Stream<Samples>::of(std::move(blocks));
    return recognizer.transcribe(audio, [](const QString&) {});
}

} // namespace

SpeechListener::SpeechListener(std::shared_ptr<AudioDevices> audio, std::shared_ptr<SpeechRecognizer> recognizer,
                               HttpClient& http, const ServiceAddresses& addresses)
    : m_audio(std::move(audio)), m_recognizer(std::move(recognizer)), m_http(http), m_addresses(addresses) {}

SpeechListener& SpeechListener::shared() {
    static auto& instance = makeProcessInstance<SpeechListener>(AudioDevices::shared(), SpeechRecognizer::makeBuiltIn(),
                                                                HttpClient::shared(), ServiceAddresses::shared());
    return instance;
}

void SpeechListener::setWhisperEngine(std::shared_ptr<WhisperEngine> engine) {
    m_whisper = std::move(engine);
}

QCoro::Task<Result<QString>> SpeechListener::probe() {
    const bool hasWhisper = m_whisper || m_addresses.root(Service::whisper).has_value();
    return Async::run([audio = m_audio, recognizer = m_recognizer, hasWhisper]() -> Result<QString> {
        if (const auto microphone = audio->checkMicrophone(); !microphone)
            return fail(microphone.error());
        if (const auto loaded = recognizer->load(); !loaded)
            return fail(loaded.error());
        return hasWhisper ? "Whisper" : recognizer->name();
    });
}

void SpeechListener::start(AssistantMode, Callbacks callbacks) {
    cancel();
    if (m_whisper)
        m_whisper->start(); // loads while the user speaks
    const auto stop = m_listening.token();
    auto [newsWriter, news] = Stream<News>::open();
    auto [decoder, samples] = Stream<Samples>::open();
    const std::stop_source microphone;
    const std::stop_source decoding;

    auto recording = Async::run([audio = m_audio, microphone, decoder, newsWriter, stop] {
        const std::stop_callback close(stop, [&microphone] { microphone.request_stop(); });
        return record(*audio, microphone.get_token(), decoder, newsWriter);
    });
    auto transcript =
        Async::run([recognizer = m_recognizer, samples = std::move(samples), newsWriter, stop, decoding]() mutable {
            const std::stop_callback end(stop, [&decoding] { decoding.request_stop(); });
            return decode(*recognizer, samples, newsWriter, decoding.get_token());
        });
    m_hearing.emplace(microphone, decoding, std::move(recording), std::move(transcript), callbacks.onNotice);
    report(std::move(news), std::move(callbacks), stop);
}

QCoro::Task<Result<QString>> SpeechListener::finish(std::chrono::milliseconds grace) {
    if (!m_hearing)
        co_return QString();
    const auto stop = m_listening.token();
    Hearing hearing = std::move(*m_hearing);
    m_hearing.reset();

    if (grace.count() > 0)
        co_await Async::sleep(grace, stop);
    hearing.microphone.request_stop();
    auto recording = co_await hearing.recording;
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());

    std::optional<Result<QString>> transcript;
    std::optional<Samples> standInSamples; ///< What the built-in recognizer hears again, when Whisper failed.
    const auto speech = recording ? SpeechActivity::find(recording->samples, recording->sampleRate) : std::nullopt;
    if (!recording) {
        transcript = fail(recording.error());
    } else if (!speech) {
        transcript = QString(); // nobody spoke, and a recognizer would only invent words
    } else {
        // Whisper hears only the speech: the silence and noise around it are where it invents words. The built-in
        // recognizer, should it stand in, hears the whole recording, as it did while the key was held.
        const auto& whole = recording->samples;
        Samples samples(whole.begin() + std::ptrdiff_t(speech->begin), whole.begin() + std::ptrdiff_t(speech->end));
        const auto server = m_addresses.root(Service::whisper);
        auto engine = m_whisper;
        // Once Whisper writes, the built-in recognizer's partial words are done with: its backlog would only take
        // the cores that Whisper's threads wait for.
        if (server || engine)
            hearing.decoding.request_stop();
        std::optional<Result<QString>> whisper;
        if (server)
            whisper = co_await WhisperClient::transcribe(m_http, *server, *recording, stop);
        else if (engine)
            whisper = co_await Async::run([engine, samples, stop] { return engine->transcribe(samples, stop); });
        if (whisper && *whisper) {
            transcript = WhisperClient::withoutNoiseNotes(**whisper);
        } else if (whisper && !(*whisper).error().isCancelled()) {
            standIn((*whisper).error(), hearing.onNotice);
            standInSamples = std::move(recording->samples);
        }
    }
    if (!transcript && !standInSamples) {
        transcript = co_await hearing.transcript;
    } else {
        // No work of the built-in recognizer outlives the turn, even over a long backlog.
        hearing.decoding.request_stop();
        co_await hearing.transcript;
    }
    if (standInSamples)
        // On a decoder of its own: the live one, stopped part way through its backlog, then heard the recording
        // again with many words wrong ("whether an today"). Loading one takes half a second, on a path that is rare.
        transcript = co_await Async::run(
            [samples = std::move(*standInSamples)] { return hearAgain(*SpeechRecognizer::makeBuiltIn(), samples); });
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    m_listening.stop();
    co_return *transcript;
}

void SpeechListener::standIn(const Failure& failure, const std::function<void(const QString&)>& onNotice) {
    qCWarning(lcEars).noquote() << "Whisper failed, so the built-in transcript is used:" << failure.message;
    const auto broken = m_whisper ? m_whisper->loadFailure() : std::nullopt;
    if (broken && m_onBrokenModel)
        m_onBrokenModel(*broken);
    if (onNotice)
        onNotice(m_recognizer->name() + " wrote this, since the speech model " +
                 (broken ? "could not be loaded: " + *broken : "failed: " + failure.message));
}

void SpeechListener::cancel() {
    m_listening.stop();
    m_hearing.reset();
}
