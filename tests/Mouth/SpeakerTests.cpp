/*
 * Speaks through the desktop's sound system and records what comes out, to check the start of
 * speech, its pitch and the loss of the speaker. The tests share the audio devices, and the last
 * one removes the sink and loads it again.
 */
#include "Mouth/TTSService.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/TestSettings.h"

using namespace DesktopSound;

namespace {

struct RealSpeaker : testing::Test, TestSettings {
    TTSService tts{settings, http, addresses, AudioDevices::shared()};
};

TEST_F(RealSpeaker, SpeaksBeforeTheReplyHasEnded) {
    SpeakerRecording recording;
    auto [writer, pieces] = Stream<QString>::open();
    double loudest = 0;
    auto spoken = tts.speak(std::move(pieces), [&loudest](double level) { loudest = std::max(loudest, level); });
    // The stream stays open with a second sentence begun, so sound at this point can only come
    // from the first.
    writer.push("Good morning. It");
    ASSERT_TRUE(waitUntil([&] { return recording.hasSound() && loudest > 0.5; }));
    writer.push(" rains.");
    writer.finish();
    EXPECT_TRUE(await(std::move(spoken)));
}

TEST_F(RealSpeaker, SixSemitonesAreHalfAnOctave) {
    const auto pitchAt = [this](double semitones) {
        settings.setVoicePitchSemitones(semitones);
        SpeakerRecording recording;
        EXPECT_TRUE(await(tts.speak(Stream<QString>::of({"We were away a year ago."}), {})));
        return Sounds::pitch(recording.samples(), SpeakerRecording::sampleRate);
    };
    // Six semitones are a factor of 2^(6/12), about 1.414; ratios from about 1.29 to 1.53 pass.
    EXPECT_NEAR(pitchAt(6) / pitchAt(0), std::numbers::sqrt2, 0.12);
}

TEST_F(RealSpeaker, SaysWhenItIsUnpluggedAndFindsItAgain) {
    // Fifty repetitions keep the speech going until the sink is removed.
    auto spoken = tts.speak(Stream<QString>::of({QString("This goes on. ").repeated(50)}), {});
    ASSERT_TRUE(waitUntil([this] { return tts.isSpeaking(); }));
    pactl({"unload-module", "module-null-sink"});
    EXPECT_EQ(await(std::move(spoken)), fail("The speaker was disconnected."));
    EXPECT_THAT(await(tts.probe()).error().message, HasText("No speaker was found"));
    pactl({"load-module", "module-null-sink", "sink_name=speaker", "norewinds=1"});
    EXPECT_EQ(await(tts.probe()), "System Voice");
}

} // namespace
