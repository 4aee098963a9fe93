/*
 * Speaks a streamed reply by running two coroutines side by side: one cuts the text into sentences
 * and has an engine turn them into clips, the other follows the playback of those clips. They meet
 * in the utterance's counters, which hold synthesis to a limited lead and drive the progress
 * timer. A stop ends both through their shared token and resets the utterance, so each checks the
 * token after a wait before it touches that state.
 */
#include "Mouth/TTSService.h"

#include "Mouth/Playback.h"
#include "Mouth/RemoteSpeech.h"
#include "Mouth/SentenceChunker.h"
#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"
#include "Support/Text.h"

LOG_CATEGORY(lcMouth, "mouth")

using namespace std::chrono_literals;

namespace {

/// Synthesis runs this far ahead: enough to hide a slow engine, and little to pay for when the user interrupts.
constexpr double leadSeconds = 10;

} // namespace

TTSService::TTSService(const AppSettings& settings, HttpClient& http, const ServiceAddresses& addresses,
                       std::shared_ptr<AudioDevices> audio)
    : m_settings(settings), m_audio(std::move(audio)), m_fish(settings, http, addresses), m_kokoro(http, addresses) {
    m_progressTimer.setInterval(1000ms / 30);
    connect(&m_progressTimer, &QTimer::timeout, this, &TTSService::reportProgress);
    connect(&m_kokoro, &KokoroEngine::stateChanged, this, &TTSService::followNextEngine);
    connect(&m_fish, &FishAudioEngine::connectionChanged, this, &TTSService::followNextEngine);
    for (const auto signal : {&AppSettings::voiceIDChanged, &AppSettings::fishEnabledChanged,
                              &AppSettings::fishModelIDChanged, &AppSettings::keysChanged})
        connect(&settings, signal, this, &TTSService::followNextEngine);
    followNextEngine();
}

void TTSService::setPiperVoice(std::shared_ptr<PiperVoice> voice) {
    m_piper.setVoice(std::move(voice));
    followNextEngine();
}

// The result needs no null check: the system voice, last in the order, can always speak.
void TTSService::followNextEngine() {
    if (!m_hasReplied)
        setActiveEngineName(firstUsableEngine(VoiceStyle::from(m_settings))->displayName());
}

TTSService& TTSService::shared() {
    static auto& instance = makeProcessInstance<TTSService>(AppSettings::shared(), HttpClient::shared(),
                                                            ServiceAddresses::shared(), AudioDevices::shared());
    return instance;
}

void TTSService::prepare() {
    if (!VoiceStyle::from(m_settings).systemVoice)
        m_kokoro.prepare();
    if (m_settings.fishEnabled())
        m_fish.checkConnection();
}

// The token is copied before the first wait, so that it can be asked afterwards without touching a
// member.
QCoro::Task<Result<QString>> TTSService::probe() {
    const auto stop = m_lifetime.token();
    prepare();
    if (m_kokoro.state().kind == KokoroEngine::State::Kind::preparing)
        co_await Async::signal(&m_kokoro, &KokoroEngine::stateChanged, stop);
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());
    const QString name = firstUsableEngine(VoiceStyle::from(m_settings))->displayName();
    // Captures the devices rather than this object. The speaker lives only as long as the if
    // statement, so it is released as soon as it has opened.
    co_return co_await Async::run([audio = m_audio, name, stop]() -> Result<QString> {
        if (const auto speaker = audio->openSpeaker(RemoteSpeech::sampleRate, stop); !speaker)
            return fail(speaker.error());
        return name;
    });
}

void TTSService::testVoice() {
    QString sample =
        "Woof! I'm Velmora. This is how I sound at " + Text::fixed(m_settings.speechRate(), 2) + " times speed.";
    if (!m_talkHint.isEmpty())
        sample += ' ' + m_talkHint + " any time to talk to me.";
    speak(Stream<QString>::of({sample}), {});
}

// A new reply cuts off the one before it. The earlier call then sees its own token stopped and
// returns as cancelled.
QCoro::Task<Result<>> TTSService::speak(Stream<QString> pieces, LevelHandler onLevel) {
    this->stop();
    m_hasReplied = true; // from now on the name is that of the engine that spoke
    // Has to come after the stop above, which would otherwise end this reply too.
    const auto stop = m_speech.token();
    const auto style = VoiceStyle::from(m_settings);
    if (!style.systemVoice)
        m_kokoro.prepare();
    m_utterance.onLevel = onLevel;

    auto [output, clips] = Stream<AudioClip>::open();
    auto played = Playback::start(m_audio, std::move(clips), style);
    // Not awaited: synthesis goes on while the loop below takes in the blocks that were played.
    synthesizeReply(std::move(pieces), style, output, stop);
    while (const auto block = co_await played.next(stop)) {
        m_utterance.playedSeconds += block->seconds;
        m_utterance.peakLevel = std::max(m_utterance.peakLevel, block->level);
        // Speaking begins with the first block played, not with the request, so the wait for an
        // engine does not count.
        if (!m_isSpeaking) {
            m_progressTimer.start();
            setPlaybackProgress(0);
            setSpeaking(true);
        }
    }
    // Leaves before the clean-up below, because the utterance may by now belong to a newer reply.
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());

    // Needs "this->", as the local token hides the method. It also clears the stored handler, so
    // the final zero level goes through the parameter.
    this->stop();
    if (onLevel)
        onLevel(0);
    if (const auto failure = played.failure()) {
        qCWarning(lcMouth).noquote() << "Could not speak:" << failure->message;
        co_return fail(*failure);
    }
    co_return {};
}

void TTSService::prewarm() {
    if (firstUsableEngine(VoiceStyle::from(m_settings)) == &m_piper)
        m_piper.voice()->start();
}

void TTSService::stop() {
    m_speech.stop();
    finishPlayback();
}

// The text, style and writer are taken by value, since this coroutine outlives the statement that
// starts it.
QCoro::Task<> TTSService::synthesizeReply(Stream<QString> pieces, VoiceStyle style, StreamWriter<AudioClip> output,
                                          std::stop_token stop) {
    SentenceChunker chunker;
    for (bool hasEnded = false; !hasEnded;) {
        const auto piece = co_await pieces.next(stop);
        hasEnded = !piece;
        // The end of the text still makes one last pass, in which the chunker hands over what it
        // held back.
        for (const QString& sentence : piece ? chunker.add(*piece) : chunker.finish()) {
            // With 14 seconds made and 3 played the lead is 11, so the next sentence waits until 4
            // have been played. The lead is checked between sentences only, so a long one may
            // overshoot it.
            while (!stop.stop_requested() && m_utterance.scheduledSeconds - m_utterance.playedSeconds > leadSeconds)
                co_await Async::sleep(250ms, stop);
            if (stop.stop_requested())
                co_return;
            if (const auto outcome = co_await synthesizeSentence(sentence, style, output, stop); !outcome) {
                output.fail(outcome.error());
                co_return;
            }
        }
    }
    output.finish();
}

QCoro::Task<Result<>> TTSService::synthesizeSentence(QString sentence, VoiceStyle style, StreamWriter<AudioClip> output,
                                                     std::stop_token stop) {
    // The choice carries over to later sentences, so the voice does not change in mid-reply unless
    // its engine fails.
    if (!m_utterance.engine)
        m_utterance.engine = firstUsableEngine(style);
    while (true) {
        SpeechEngine* engine = m_utterance.engine;
        auto clips = engine->synthesize(sentence, style);
        while (auto clip = co_await clips.next(stop)) {
            // Counted before the clip is handed on, so that playback does not get ahead of the
            // total.
            m_utterance.scheduledSeconds += clip->seconds();
            output.push(std::move(*clip));
            setActiveEngineName(engine->displayName());
        }
        // Checked before the failure, so that an interrupted engine is not taken for a broken one.
        if (stop.stop_requested())
            co_return fail(Failure::cancelled());
        output.push({});
        const auto failure = clips.failure();
        if (!failure)
            co_return {};

        qCWarning(lcMouth).noquote() << engine->displayName() << "failed:" << failure->message;
        // Looks only further down the order, so an engine that failed is not tried again in this
        // reply. The whole sentence is then given to the next one.
        m_utterance.engine = firstUsableEngine(style, engine);
        if (!m_utterance.engine)
            co_return fail(*failure);
        if (engine == &m_kokoro)
            m_kokoro.noteFailure(*failure);
        // Tells a voice that could not load from one that failed at a single sentence.
        if (const auto broken = engine == &m_piper ? m_piper.voice()->loadFailure() : std::nullopt)
            Q_EMIT piperVoiceBroken(*broken);
    }
}

// Without a predecessor indexOf gives -1 and the search starts at 0; after Kokoro, at index 1, it
// starts with Piper at 2. Null comes back only after the system voice itself.
SpeechEngine* TTSService::firstUsableEngine(const VoiceStyle& style, SpeechEngine* after) {
    const QList<SpeechEngine*> engines{&m_fish, &m_kokoro, &m_piper, &m_system};
    for (SpeechEngine* engine : engines.mid(engines.indexOf(after) + 1)) {
        if (engine->canSpeak(style))
            return engine;
    }
    return nullptr;
}

void TTSService::reportProgress() {
    // The level jumps up with a peak but sinks by 0.6 a tick: a peak of 1 followed by silence
    // gives 1, 0.6, 0.36. Taking the peak resets it for the next tick.
    m_utterance.level = std::max(std::exchange(m_utterance.peakLevel, 0), m_utterance.level * 0.6);
    // With 3 of 12 seconds played this is 0.25. It can fall back when another clip adds to the
    // total.
    setPlaybackProgress(qBound(0.0, m_utterance.playedSeconds / m_utterance.scheduledSeconds, 1.0));
    // A copy, since the handler may stop the speech.
    if (const LevelHandler onLevel = m_utterance.onLevel)
        onLevel(m_utterance.level);
}

void TTSService::finishPlayback() {
    m_progressTimer.stop();
    m_utterance = {};
    // Progress jumps to the end only if something was heard; a reply stopped before its first
    // block leaves it alone.
    if (m_isSpeaking)
        setPlaybackProgress(1);
    setSpeaking(false);
}
