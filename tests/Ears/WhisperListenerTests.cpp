#include "Ears/SpeechListener.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/TestSettings.h"

#include <QTimer>

#include <csignal>
#include <random>

namespace {

const QString weather = "what is the weather in london today";

/// The recognizer program's model of each kind, fetched and converted once: Whisper Tiny ("Whisper"), Whisper Base,
/// which Velmora offers, and Parakeet.
QString modelOf(const QString& kind) {
    static QMap<QString, QString> models;
    if (!models.contains(kind))
        models[kind] = (kind == "Parakeet"       ? HubModels::parakeet()
                        : kind == "Whisper Base" ? HubModels::whisper("base")
                                                 : HubModels::whisper("tiny"))
                           .value_or("");
    return models[kind];
}

/// The listener with the recognizer program over a real model; PocketSphinx gives the partial words.
struct WhisperListener : testing::TestWithParam<QString>, TestSettings {
    void SetUp() override {
        model = modelOf(GetParam());
        if (model.isEmpty())
            GTEST_SKIP() << "The model hub cannot be reached, so there is no " << GetParam().toStdString() << " model.";
        listener.setWhisperEngine(engineFor(model));
    }

    static std::shared_ptr<WhisperEngine> engineFor(const QString& file) {
        const auto setup = WhisperEngine::locate(file);
        EXPECT_TRUE(setup) << "whisper.cpp or the recognizer program is missing";
        return std::make_shared<WhisperEngine>(*setup);
    }

    Result<QString> hear(const Samples& spoken, std::chrono::seconds patience = 60s) {
        audio->spoken = spoken;
        audio->hasSaidAll = false;
        partials.clear();
        listener.start(AssistantMode::assistant, {.onPartial = [this](const QString& text) { partials << text; },
                                                  .onNotice = [this](const QString& text) { notices << text; }});
        EXPECT_TRUE(waitUntil([this] { return audio->hasSaidAll.load(); }, 60s));
        return await(listener.finish(0ms), patience);
    }

    QString model;
    std::shared_ptr<StandInAudio> audio = std::make_shared<StandInAudio>();
    SpeechListener listener{audio, SpeechRecognizer::makeBuiltIn(), http, addresses};
    QStringList partials;
    QStringList notices;
    const Samples phrase = Sounds::read(Sounds::speechFile(weather, "slt"));
};

TEST_P(WhisperListener, WritesTheTranscriptWhilePocketSphinxGivesThePartialWords) {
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

TEST_P(WhisperListener, PocketSphinxStandsInForAnEngineThatCannotHearAndTheNextHoldHearsAgain) {
    ASSERT_TRUE(hear(phrase));
    ::kill(pid_t(*listener.whisperEngine()->processID()), SIGKILL);
    EXPECT_EQ(hear(phrase), weather);
    EXPECT_EQ(hear(phrase), "What is the weather in London today?");

    EXPECT_THAT(notices, testing::ElementsAre(HasText("PocketSphinx wrote this, since the speech model failed")));

    // Killed while it hears: the transcript is PocketSphinx's, and the next hold has the engine again.
    const qint64 pid = *listener.whisperEngine()->processID();
    audio->spoken = phrase;
    audio->hasSaidAll = false;
    listener.start(AssistantMode::assistant, {});
    ASSERT_TRUE(waitUntil([this] { return audio->hasSaidAll.load(); }, 60s));
    QTimer::singleShot(30ms, [pid] { ::kill(pid_t(pid), SIGKILL); });
    EXPECT_EQ(await(listener.finish(0ms), 60s), weather);
    EXPECT_EQ(hear(phrase), "What is the weather in London today?");

    // A model that cannot be loaded is reported to its owner, and the user is told why another recognizer wrote.
    QStringList broken;
    listener.setOnBrokenModel([&broken](const QString& reason) { broken << reason; });
    notices.clear();
    listener.setWhisperEngine(engineFor(Sandbox::write("foreign.bin", QByteArray(4096, 'x'))));
    EXPECT_EQ(hear(phrase), weather);
    EXPECT_THAT(broken, testing::ElementsAre(HasText("could not be loaded")));
    EXPECT_THAT(notices, testing::ElementsAre(HasText("since the speech model could not be loaded")));
}

TEST_P(WhisperListener, HearsNoWordsInNoiseABlipOrTheSilenceAfterAPhrase) {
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

TEST_P(WhisperListener, AFiveMinuteHoldEndsWithItsWords) {
    Samples held = phrase;
    held.resize(295 * 16'000); // just under the longest recording
    const auto heard = hear(held, 5min);
    ASSERT_TRUE(heard);
    EXPECT_THAT(*heard, HasText("weather in London"));
    EXPECT_EQ(hear(phrase), "What is the weather in London today?");
}

INSTANTIATE_TEST_SUITE_P(EachKind, WhisperListener, testing::Values("Whisper", "Parakeet"),
                         [](const auto& info) { return info.param.toStdString(); });

/// The recognizers that Velmora offers, over tones and music with no voice in them, which must end as nothing heard
/// ("Didn't catch that") rather than as a request. Whisper Base guessed a sentence for them and then said it again
/// with confidence ("I'm going to go to the bathroom.").
using MusicListener = WhisperListener;

TEST_P(MusicListener, HearsNoWordsInTonesOrMusicAndStillHearsThePhraseAfter) {
    const struct {
        const char* what;
        Samples sound;
    } sounds[] = {
        {"a melody", Sounds::music({{60}, {62}, {64}, {65}, {67}, {69}, {71}, {72}, {71}, {69}, {67}, {65}}, 0.25)},
        {"chords", Sounds::music({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}}, 0.7)},
        {"chords with a bass",
         Sounds::music({{48, 60, 64, 67}, {53, 65, 69, 72}, {55, 67, 71, 74}, {48, 60, 64, 67}}, 0.8)},
        {"three beeps", Sounds::music({{81}, {76}, {81}}, 0.15)},
    };
    for (const auto& [what, sound] : sounds)
        EXPECT_EQ(hear(sound), "") << what;
    EXPECT_THAT(hear(phrase).value_or(""), HasText("weather in London today"));
    EXPECT_THAT(notices, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Offered, MusicListener, testing::Values("Whisper Base", "Parakeet"),
                         [](const auto& info) { return QString(info.param).remove(' ').toStdString(); });

} // namespace
