#include "Mouth/Playback.h"
#include "Mouth/TTSService.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"

namespace {

using KokoroKind = KokoroEngine::State::Kind;
using FishKind = FishAudioEngine::Connection::Kind;

// A 200 Hz tone at 24,000 samples a second, so the default of 0.2 seconds holds 4,800 samples.
StandInReply speech(double seconds = 0.2) {
    return {.chunks = {Pcm::encode(Sounds::tone(200, seconds, 24'000))}};
}

/// Gives up on a silent server sooner than the program does.
struct ImpatientClient : HttpClient {
    QCoro::Task<Result<HttpStream>> open(HttpRequest request, std::stop_token stop) override {
        // Only requests that carry the word "Stall" get a tenth of their idle timeout; a test opts
        // in by speaking that word.
        if (request.body.contains("Stall"))
            request.idleTimeout /= 10;
        return HttpClient::open(std::move(request), std::move(stop));
    }
};

struct Speaking : testing::Test, TestSettings {
    Speaking() {
        point(Service::fish, server.url());
        point(Service::kokoro, server.url());
    }

    // The probe has to run after the health answer is set, because it is what makes the service
    // find Kokoro and prefer it to the system voice.
    void useKokoro() {
        server.on("/health", StandInReply::text("ok"));
        server.on("/v1/audio/speech", speech());
        EXPECT_EQ(await(tts->probe()), "Kokoro-82M");
    }

    void useFish() {
        settings.setFishEnabled(true);
        settings.setFishAPIKey("fish-key");
        settings.setFishModelID("voice-1");
    }

    Result<> say(const QString& reply) { return await(tts->speak(Stream<QString>::of({reply}), {})); }

    QStringList asked(const QString& path, const QString& key) const {
        QStringList texts;
        for (const auto& request : server.requests(path))
            texts << request.json().value(key).toString();
        return texts;
    }

    StandInServer server;
    ImpatientClient client;
    std::shared_ptr<StandInAudio> audio = std::make_shared<StandInAudio>();
    // Optional so that a test can destroy the service in the middle of speech. It is declared
    // last, and so destroyed before the client and the audio it was given.
    std::optional<TTSService> tts{std::in_place, settings, client, addresses, audio};
};

TEST_F(Speaking, EachEngineTakesOverTheSentenceThatTheOneBeforeFailed) {
    useKokoro();
    useFish();
    settings.setSpeechRate(1.25);
    settings.setVoiceBlendSecondaryID("af_bella");
    settings.setVoiceBlendMix(0.3);
    // The answers are used in order. Fish speaks "One." and fails at "Two.", which Kokoro speaks;
    // Kokoro fails at "Three.", so the system voice speaks that and "Four.".
    server.onEach("/v1/tts", {speech(), StandInReply::text("", 402)});
    server.onEach("/v1/audio/speech", {speech(), StandInReply::text("", 500)});
    QStringList speakers;
    QObject::connect(&*tts, &TTSService::activeEngineNameChanged, [&] { speakers << tts->activeEngineName(); });

    EXPECT_EQ(tts->activeEngineName(), "Fish Audio") << "the engine that would speak, before any has";
    EXPECT_TRUE(say("One. Two. Three. Four."));
    // Fish Audio is missing here because it was already the active name before the reply, so its
    // start changed nothing.
    EXPECT_EQ(speakers, (QStringList{"Kokoro-82M", "System Voice"}));
    EXPECT_EQ(asked("/v1/tts", "text"), (QStringList{"One.", "Two."}));
    EXPECT_EQ(asked("/v1/audio/speech", "input"), (QStringList{"Two.", "Three."}));

    const auto fish = server.requests("/v1/tts").first();
    EXPECT_EQ(fish.header("Authorization"), "Bearer fish-key");
    EXPECT_EQ(
        Json::compact(fish.json()),
        R"({"format":"pcm","prosody":{"speed":1.25},"reference_id":"voice-1","sample_rate":24000,"text":"One."})");
    // A mix of 0.3 gives the second voice 3 parts of 10 and leaves 7 to the first.
    EXPECT_EQ(Json::compact(server.requests("/v1/audio/speech").first().json()),
              R"json({"input":"Two.","model":"kokoro","response_format":"pcm","speed":1.25,)json"
              R"json("voice":"af_heart(7)+af_bella(3)"})json");
}

TEST_F(Speaking, UntilAReplyIsSpokenTheNameIsThatOfTheEngineThatWouldSpeakIt) {
    EXPECT_EQ(tts->activeEngineName(), "System Voice") << "no neural voice has been found";
    tts->setPiperVoice(
        std::make_shared<PiperVoice>(PiperVoice::Setup{.model = "/voices/en_US-amy-low.onnx"}, PiperVoice::Config{}));
    EXPECT_EQ(tts->activeEngineName(), "Piper · en_US-amy-low");
    useKokoro();
    EXPECT_EQ(tts->activeEngineName(), "Kokoro-82M");
    // Kept so that the neural voice can be chosen again after the system voice has been tried.
    const QString neural = settings.voiceID();
    settings.setVoiceID("system:slt");
    EXPECT_EQ(tts->activeEngineName(), "System Voice");
    settings.setVoiceID(neural);

    // Once a reply has been spoken, it names the engine that spoke it.
    EXPECT_TRUE(say("Hello."));
    // Kokoro now counts as failed and would not be picked next, yet the name stays with the engine
    // that spoke.
    tts->kokoro().noteFailure(Failure::failed("gone"));
    EXPECT_EQ(tts->activeEngineName(), "Kokoro-82M");
}

TEST_F(Speaking, GarbageAndStallsAreNeverPlayed) {
    auto cutOff = speech();
    cutOff.ending = StandInReply::Ending::cutOff;
    // Promises more bytes than the 4,800 samples of the body fill, so the end of the connection
    // shows that speech is missing.
    cutOff.headers = {{"Content-Length", "48000"}};
    for (const auto& answer : {StandInReply::text(""), StandInReply{.chunks = {QByteArray("no speech ").repeated(999)}},
                               cutOff, StandInReply::silence()}) {
        // Each round leaves Kokoro unavailable, so it has to be found again before the next bad
        // answer can reach it.
        useKokoro();
        server.on("/v1/audio/speech", answer);
        EXPECT_TRUE(say("Stall."));
        EXPECT_EQ(tts->activeEngineName(), "System Voice");
        EXPECT_EQ(tts->kokoro().state().kind, KokoroKind::unavailable);
    }
}

TEST_F(Speaking, NoReplyWaitsForKokoro) {
    tts->prepare();
    ASSERT_TRUE(waitUntil([this] { return tts->kokoro().state().kind == KokoroKind::unavailable; }));
    EXPECT_THAT(tts->kokoro().state().reason, HasText("Start a Kokoro-FastAPI server"));

    // The server now takes the health check and never answers; the reply must go to the system
    // voice instead of waiting for it.
    server.on("/health", StandInReply::silence());
    EXPECT_TRUE(say("Hello."));
    EXPECT_EQ(tts->activeEngineName(), "System Voice");
    EXPECT_GT(Pcm::peak(audio->played()), 0.1);
    EXPECT_EQ(tts->playbackProgress(), 1);
    EXPECT_FALSE(tts->isSpeaking());
}

TEST_F(Speaking, SynthesizesAheadOfTheSpeakerAndStopsAtOnce) {
    useKokoro();
    server.on("/v1/audio/speech", speech(6));
    // With the speaker stalled, the first clip never finishes, so further requests can only be
    // work done ahead.
    audio->speakerStalls = true;
    for (const int round : {1, 2}) {
        double level = 0;
        auto spoken = tts->speak(Stream<QString>::of({"One. Two. Three. Four."}), [&](double now) { level = now; });
        // Of four sentences two are requested, the one being played and the one after it. The
        // server keeps counting across rounds, hence 2 and then 4.
        ASSERT_TRUE(waitUntil([&] { return level > 0 && server.requests("/v1/audio").size() == 2 * round; }));
        EXPECT_TRUE(tts->isSpeaking());
        // Gives a third request time to appear, which the count at the end of the round would
        // show.
        runEventLoop(100ms);
        // A value no sound level has: any level reported after the stop would overwrite it and
        // fail the check below.
        level = -1;
        if (round == 1) {
            tts->stop();
            EXPECT_FALSE(tts->isSpeaking());
        } else {
            // Destroying the service must cancel the speech just as stop() does.
            tts.reset();
        }
        EXPECT_EQ(await(std::move(spoken)), fail(Failure::cancelled()));
        EXPECT_TRUE(waitUntil([this] { return audio->openDevices == 0; }));
        EXPECT_EQ(level, -1);
        EXPECT_EQ(server.requests("/v1/audio").size(), 2 * round);
    }
}

TEST_F(Speaking, ASpeakerThatIsMissingOrBreaksOffEndsTheSpeechWhileTheReplyGoesOn) {
    // The failure while playing comes first, because a speaker that fails to open would never get
    // that far. Neither fault is cleared, so the probe after the loop still finds the speaker
    // missing.
    for (auto* fault : {&audio->laterFailure, &audio->openFailure}) {
        *fault = Failure::failed(fault == &audio->openFailure ? "Missing" : "Unplugged");
        auto [writer, pieces] = Stream<QString>::open();
        // The writer is never finished, so the speech has to end because of the speaker and not
        // because the reply ran out.
        writer.push("Hello. And");
        EXPECT_EQ(await(tts->speak(std::move(pieces), {})), fail(**fault));
        EXPECT_FALSE(tts->isSpeaking());
    }
    EXPECT_EQ(await(tts->probe()), fail("Missing"));
}

TEST(Playback, SoundAtARateThatNoSpeakerPlaysFailsPlainlyAndIsNeverWritten) {
    // The first clip's rate once matched the rate before any speaker was open (none), so it was written through none.
    for (const int rate : {0, -22'050, 1, 2'147'483'647}) {
        const auto audio = std::make_shared<StandInAudio>();
        auto played = Playback::start(audio, Stream<AudioClip>::of({AudioClip{Sounds::tone(200, 0.2, 22'050), rate}}),
                                      VoiceStyle{});
        // Reads the events until the stream ends, after which its failure can be checked.
        while (played.nextBlocking()) {
        }
        ASSERT_TRUE(played.failure()) << rate;
        EXPECT_THAT(played.failure()->message, HasText(QString("at %1 Hz, which cannot be played").arg(rate)));
        EXPECT_TRUE(audio->played().empty());
    }
}

TEST_F(Speaking, TheSampleNamesTheRateAndTheShortcut) {
    useKokoro();
    tts->setTalkHint("Hold Control Space");
    tts->testVoice();
    ASSERT_TRUE(waitUntil([this] { return tts->playbackProgress() == 1 && !tts->isSpeaking(); }));
    // The sample is requested sentence by sentence, so the texts are joined to find a phrase that
    // spans two of them.
    EXPECT_THAT(asked("/v1/audio", "input").join(' '), HasText("at 1.00 times speed. Hold Control Space any time"));

    // Where no keys talk, the sample names none.
    tts->setTalkHint({});
    // Earlier requests stay in the server's list, so the second sample is measured from here;
    // without the hint it takes three requests.
    const auto before = server.requests("/v1/audio").size();
    tts->testVoice();
    ASSERT_TRUE(waitUntil([&] { return server.requests("/v1/audio").size() == before + 3 && !tts->isSpeaking(); }));
    EXPECT_TRUE(asked("/v1/audio", "input").last().endsWith("at 1.00 times speed."))
        << asked("/v1/audio", "input").last().toStdString();
}

TEST_F(Speaking, TheFishCheckNamesWhatIsWrong) {
    FishAudioEngine& fish = tts->fish();
    await(fish.checkConnection());
    EXPECT_EQ(fish.connection().kind, FishKind::notConfigured);
    // Without settings for Fish the check must stop before sending anything.
    EXPECT_TRUE(server.requests().isEmpty());

    useFish();
    // The last pair is a success status with an empty body: without sound it still counts as a
    // failure, and the message falls back to the status.
    for (const auto& [status, message] : {std::pair{401, "Invalid API key"},
                                          {402, "No credits left"},
                                          {422, "Voice model not found"},
                                          {200, "HTTP 200"}}) {
        server.on("/v1/tts", StandInReply::text("", status));
        await(fish.checkConnection());
        EXPECT_EQ(fish.connection().message, message);
    }
    server.on("/v1/tts", speech());
    await(fish.checkConnection());
    EXPECT_EQ(fish.connection().kind, FishKind::connected);

    // Nothing is expected to listen on this port, so connecting fails before there is any HTTP
    // status to report.
    point(Service::fish, QUrl("http://127.0.0.1:1"));
    await(fish.checkConnection());
    EXPECT_EQ(fish.connection().message, "Unreachable");
}

} // namespace
