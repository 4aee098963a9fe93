/*
 * Runs the listener against a live sound server, with speech played into a virtual microphone that
 * pactl can unload and load again. Each test begins a hold with listen(), which returns at the
 * first level reading or failure, and then ends the hold or examines the failure.
 */
#include "Ears/SpeechListener.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/TestSettings.h"

using namespace DesktopSound;

namespace {

struct RealMicrophone : testing::Test, TestSettings {
    /// Starts, and waits for the first reading or a failure.
    void listen() {
        // Cleared before the start, since a value from an earlier hold would end the wait at once.
        loudest.reset();
        failure.reset();
        listener.start(AssistantMode::assistant,
                       {.onLevels = [this](VoiceLevels now) { loudest = std::max(loudest.value_or(0), now.rms); },
                        .onFailure = [this](const Failure& why) { failure = why; }});
        ASSERT_TRUE(waitUntil([this] { return loudest || failure; }));
    }

    SpeechListener listener{AudioDevices::shared(), SpeechRecognizer::makeBuiltIn(), http, addresses};
    std::optional<float> loudest;
    std::optional<Failure> failure;
};

TEST_F(RealMicrophone, HearsSpeechAndIsOpenOnlyMeanwhile) {
    EXPECT_EQ(await(listener.probe()), "PocketSphinx");
    EXPECT_FALSE(isMicrophoneOpen());
    listen();
    EXPECT_TRUE(isMicrophoneOpen());
    say(Sounds::speechFile("what is the weather in london today", "slt"));
    EXPECT_EQ(await(listener.finish(150ms)), "what is the weather in london today");
    EXPECT_GT(loudest, 0.5);
    // The device need not be closed yet when the transcript arrives, so this waits for it.
    EXPECT_TRUE(waitUntil([] { return !isMicrophoneOpen(); }));
}

TEST_F(RealMicrophone, SaysWhenItIsUnpluggedAndFindsItAgain) {
    listen();
    pactl({"unload-module", "module-remap-source"});
    EXPECT_TRUE(waitUntil([this] { return failure == Failure::failed("The microphone was disconnected."); }));
    listen();
    EXPECT_THAT(failure.value_or(Failure()).message, HasText("No microphone was found"));
    EXPECT_FALSE(await(listener.probe()));

    // The source must exist under its name before it can become the default.
    pactl({"load-module", "module-remap-source", "master=mouth.monitor", "source_name=microphone"});
    pactl({"set-default-source", "microphone"});
    listen();
    EXPECT_EQ(await(listener.finish(0ms)), "");
}

TEST_F(RealMicrophone, SaysWhenThereIsNoSoundServer) {
    // Nothing listens at this path, so connecting fails even while the real server runs.
    const ScopedEnvironment server("PULSE_SERVER", "unix:" + Sandbox::path("nothing"));
    listen();
    EXPECT_THAT(failure.value_or(Failure()).message, HasText("sound server is not running"));
}

} // namespace
