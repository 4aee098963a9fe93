#include "Ears/SpeechListener.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/TestSettings.h"

#include <csignal>
#include <random>

namespace {

const QString weather = "what is the weather in london today";

/// The listener with Whisper's real engine over a small real model; PocketSphinx gives the partial words.
struct WhisperListener : testing::Test, TestSettings {
    static void SetUpTestSuite() { model = HubModels::whisper("tiny").value_or(""); }

    void SetUp() override {
        if (model.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no Whisper model.";
        listener.setWhisperEngine(engineFor(model));
    }

    static std::shared_ptr<WhisperEngine> engineFor(const QString& file) {
        const auto setup = WhisperEngine::locate(file);
        EXPECT_TRUE(setup) << "whisper.cpp or the recognizer program is missing";
        return std::make_shared<WhisperEngine>(*setup);
    }

    Result<QString> hear(const Samples& spoken) {
        audio->spoken = spoken;
        audio->hasSaidAll = false;
        partials.clear();
        listener.start(AssistantMode::assistant, {.onPartial = [this](const QString& text) { partials << text; },
                                                  .onNotice = [this](const QString& text) { notices << text; }});
        EXPECT_TRUE(waitUntil([this] { return audio->hasSaidAll.load(); }, 60s));
        return await(listener.finish(0ms), 60s);
    }

    static inline QString model;
    std::shared_ptr<StandInAudio> audio = std::make_shared<StandInAudio>();
    SpeechListener listener{audio, SpeechRecognizer::makeBuiltIn(), http, addresses};
    QStringList partials;
    QStringList notices;
    const Samples phrase = Sounds::read(Sounds::speechFile(weather, "slt"));
};

TEST_F(WhisperListener, WritesTheTranscriptWhilePocketSphinxGivesThePartialWords) {
    EXPECT_EQ(await(listener.probe()), "Whisper");
    // The partial words come as they are heard, and the release ends them: Whisper's transcript waits for no backlog.
    audio->spoken = phrase;
    listener.start(AssistantMode::assistant, {.onPartial = [this](const QString& text) { partials << text; }});
    EXPECT_TRUE(waitUntil(
        [this] { return std::ranges::any_of(partials, [](const QString& text) { return text.startsWith("what"); }); },
        60s));
    EXPECT_EQ(await(listener.finish(0ms), 60s), "What is the weather in London today?");
    EXPECT_EQ(hear(Samples(32'000)), "");
}

TEST_F(WhisperListener, PocketSphinxStandsInForAnEngineThatCannotHearAndTheNextHoldHearsAgain) {
    ASSERT_TRUE(hear(phrase));
    ::kill(pid_t(*listener.whisperEngine()->processID()), SIGKILL);
    EXPECT_EQ(hear(phrase), weather);
    EXPECT_EQ(hear(phrase), "What is the weather in London today?");

    EXPECT_THAT(notices, testing::ElementsAre(HasText("PocketSphinx wrote this, since Whisper failed")));

    // A model that cannot be loaded is reported to its owner, and the user is told why another recognizer wrote.
    QStringList broken;
    listener.setOnBrokenModel([&broken](const QString& reason) { broken << reason; });
    notices.clear();
    listener.setWhisperEngine(engineFor(Sandbox::write("foreign.bin", QByteArray(4096, 'x'))));
    EXPECT_EQ(hear(phrase), weather);
    EXPECT_THAT(broken, testing::ElementsAre(HasText("could not be loaded")));
    EXPECT_THAT(notices, testing::ElementsAre(HasText("since Whisper could not load its model")));
}

TEST_F(WhisperListener, HearsNoWordsInNoiseABlipOrTheSilenceAfterAPhrase) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> hiss(-0.3F, 0.3F);
    Samples noise(10 * 16'000);
    std::ranges::generate(noise, [&] { return hiss(random); });
    EXPECT_EQ(hear(noise), "");
    EXPECT_EQ(hear(Samples(phrase.begin() + 8'000, phrase.begin() + 8'800)), "") << "a twentieth of a second";

    Samples thenSilence = phrase;
    thenSilence.resize(phrase.size() + 3 * 16'000);
    EXPECT_EQ(hear(thenSilence), "What is the weather in London today?");
    EXPECT_THAT(notices, testing::IsEmpty());
}

TEST_F(WhisperListener, AFiveMinuteHoldEndsWithItsWords) {
    Samples held = phrase;
    held.resize(295 * 16'000); // just under the longest recording
    const auto heard = hear(held);
    ASSERT_TRUE(heard);
    EXPECT_THAT(*heard, HasText("weather in London"));
}

} // namespace
