#include "Mouth/TTSService.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"

#include <csignal>

namespace {

/// The speech service with the real Piper voice as its system voice, and no Kokoro or Fish Audio.
struct PiperSpeaking : testing::Test, TestSettings {
    // A model that cannot be had becomes an empty path, which SetUp turns into a skipped test
    // instead of a failed one.
    static void SetUpTestSuite() { model = HubModels::piperVoice().value_or(""); }

    void SetUp() override {
        if (model.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no voice.";
        const auto setup = PiperVoice::locate(model);
        ASSERT_TRUE(setup) << "ONNX Runtime or the voice program is missing";
        tts.piper().setVoice(std::make_shared<PiperVoice>(*setup, PiperVoice::Config::read(model + ".json").value()));
        QObject::connect(&tts, &TTSService::activeEngineNameChanged, [this] { speakers << tts.activeEngineName(); });
    }

    Result<> say(const QString& reply) { return await(tts.speak(Stream<QString>::of({reply}), {}), 60s); }

    static inline QString model;
    // Declared before tts, whose initializer takes it.
    std::shared_ptr<StandInAudio> audio = std::make_shared<StandInAudio>();
    TTSService tts{settings, http, addresses, audio};
    QStringList speakers;
};

TEST_F(PiperSpeaking, ThePiperVoiceSpeaksUnlessAFliteVoiceIsChosen) {
    EXPECT_EQ(tts.nextEngine().displayName(), "Piper · en_US-ljspeech-medium");
    EXPECT_TRUE(say("The forecast says rain. Take an umbrella."));
    EXPECT_EQ(speakers, QStringList{"Piper · en_US-ljspeech-medium"});
    EXPECT_GT(Pcm::peak(audio->played()), 0.1);

    settings.setVoiceID("system:slt");
    EXPECT_EQ(tts.nextEngine().displayName(), "System Voice");
}

TEST_F(PiperSpeaking, FliteTakesOverFromAVoiceThatDiesAndTheNextReplySpeaksAgain) {
    // Speaking once starts the voice's process, so there is an id to kill.
    ASSERT_TRUE(say("Hello."));
    ::kill(pid_t(*tts.piper().voice()->processID()), SIGKILL);
    speakers.clear();
    EXPECT_TRUE(say("One. Two."));
    // One entry for two sentences: Flite takes over at the first and keeps the rest of the reply.
    EXPECT_EQ(speakers, (QStringList{"System Voice"}));

    // The next reply starts with the best engine again, which starts its program anew.
    speakers.clear();
    EXPECT_TRUE(say("Three."));
    EXPECT_EQ(speakers, (QStringList{"Piper · en_US-ljspeech-medium"}));
}

TEST_F(PiperSpeaking, WarmsUpBeforeTheReplyOnlyWhenItWouldSpeak) {
    settings.setVoiceID("system:slt");
    tts.prewarm();
    EXPECT_EQ(tts.piper().voice()->processID(), std::nullopt);
    settings.setVoiceID("kokoro:af_heart");
    tts.prewarm();
    // A Kokoro voice is chosen but no Kokoro server is there, so Piper is the one that would speak
    // and its process is started.
    EXPECT_TRUE(tts.piper().voice()->processID());
}

TEST_F(PiperSpeaking, AVoiceThatCannotBeLoadedIsReportedAndFliteSpeaks) {
    // The first 4096 bytes make a file that can be located but not loaded. The configuration still
    // comes from the whole model, so loading is the only step that can fail.
    const QString cut = Sandbox::write("cut.onnx", Sandbox::read(model).left(4096));
    tts.piper().setVoice(
        std::make_shared<PiperVoice>(*PiperVoice::locate(cut), PiperVoice::Config::read(model + ".json").value()));
    QStringList reasons;
    QObject::connect(&tts, &TTSService::piperVoiceBroken, [&reasons](const QString& why) { reasons << why; });
    EXPECT_TRUE(say("Hello."));
    EXPECT_EQ(tts.activeEngineName(), "System Voice");
    EXPECT_THAT(speakers, testing::Not(testing::Contains(HasText("Piper")))) << "it never spoke";
    EXPECT_THAT(reasons, testing::ElementsAre(HasText("The voice could not be loaded")));
}

} // namespace
