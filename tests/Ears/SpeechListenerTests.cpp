#include "Ears/SpeechListener.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/StandInAudio.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"

namespace {

const QString weather = "what is the weather in london today";

struct Listener : testing::Test, TestSettings {
    void start() {
        // Reset before the start; otherwise hear() would see the flag of the previous hold and
        // finish too early.
        audio->hasSaidAll = false;
        listener->start(AssistantMode::assistant, {.onPartial = [this](const QString& text) { partials << text; },
                                                   .onFailure = [this](const Failure& why) { failure = why; }});
    }

    Result<QString> hear() {
        start();
        EXPECT_TRUE(waitUntil([this] { return audio->hasSaidAll.load(); }));
        return await(listener->finish(0ms));
    }

    // Declared before the listener, which is built from it.
    std::shared_ptr<StandInAudio> audio = [] {
        auto devices = std::make_shared<StandInAudio>();
        devices->spoken = Sounds::read(Sounds::speechFile(weather, "slt"));
        return devices;
    }();
    // Optional so that a test can destroy the listener while a transcript is still pending.
    std::optional<SpeechListener> listener{std::in_place, audio, SpeechRecognizer::makeBuiltIn(), http, addresses};
    QStringList partials;
    std::optional<Failure> failure;
};

TEST_F(Listener, LosesNothingThatIsSaidWhileTheModelLoads) {
    EXPECT_EQ(hear(), weather);
    EXPECT_THAT(partials, testing::Contains("what is the weather"));
    EXPECT_EQ(audio->openDevices, 0);
}

TEST_F(Listener, KeepsTheWordsBeforeAPause) {
    // A copy, because the lines below grow the original, which would invalidate iterators into it.
    // The 24,000 zero samples make a pause of 1.5 seconds.
    const Samples phrase = audio->spoken;
    audio->spoken.resize(phrase.size() + 24'000);
    std::ranges::copy(phrase, std::back_inserter(audio->spoken));
    EXPECT_EQ(hear(), weather + ' ' + weather);
}

TEST_F(Listener, PrefersWhisperUnlessItFailsOrNobodySpoke) {
    StandInServer whisper;
    point(Service::whisper, whisper.url());
    // The replies serve the next three holds in turn: a usable one, whose blank marker and outer
    // spaces are removed, then one that is not JSON, then an error status whose body would
    // otherwise be valid.
    whisper.onEach("/inference", {StandInReply::json(QJsonObject{{"text", " Is it raining?\n [BLANK_AUDIO]"}}),
                                  StandInReply::text("<html>"), StandInReply::json(QJsonObject{{"text", "x"}}, 500)});
    EXPECT_EQ(hear(), "Is it raining?");
    const QByteArray sent = whisper.requests().first().body;
    EXPECT_TRUE(sent.contains("name=\"response_format\"\r\n\r\njson\r\n"));
    EXPECT_TRUE(sent.contains(Sandbox::read(Sounds::speechFile(weather, "slt"))));

    EXPECT_EQ(hear(), weather);
    EXPECT_EQ(hear(), weather);

    audio->spoken = Samples(16'000);
    EXPECT_EQ(hear(), "");
    // Still three: the silent hold never reached the server.
    EXPECT_EQ(whisper.requests().size(), 3);
}

TEST_F(Listener, ReportsAMicrophoneThatIsMissingOrBreaksOff) {
    // The order matters, as neither fault is cleared: once opening fails, a later failure can no
    // longer occur. The probe below relies on the opening fault still being set.
    for (auto* fault : {&audio->laterFailure, &audio->openFailure}) {
        *fault = Failure::failed(fault == &audio->openFailure ? "Missing" : "Unplugged");
        start();
        ASSERT_TRUE(waitUntil([&] { return failure == *fault; }));
        EXPECT_EQ(await(listener->finish(0ms)), fail(**fault));
    }
    EXPECT_EQ(await(listener->probe()), fail("Missing"));
}

TEST_F(Listener, CancellingOrDyingClosesTheMicrophoneAndDropsTheResult) {
    for (const bool dies : {false, true}) {
        start();
        // The hour keeps the transcript pending, so cancelling or destroying surely comes first.
        auto transcript = listener->finish(1h);
        if (dies)
            listener.reset();
        else
            listener->cancel();
        EXPECT_EQ(await(std::move(transcript)), fail(Failure::cancelled()));
        EXPECT_EQ(audio->openDevices, 0);
        EXPECT_THAT(partials, testing::IsEmpty());
    }
    // Work in the background may hold the audio a little longer; in the end only the fixture owns
    // it.
    EXPECT_TRUE(waitUntil([this] { return audio.use_count() == 1; }));
}

} // namespace
