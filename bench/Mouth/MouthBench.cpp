#include "Bench.h"
#include "Mouth/TTSService.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/TestSettings.h"

TEST(Mouth, FirstSentenceToFirstSound) {
    TestSettings test;
    TTSService tts(test.settings, test.http, test.addresses, AudioDevices::shared());
    const auto timeToSound = [&tts] {
        DesktopSound::SpeakerRecording recording;
        const double time = Bench::milliseconds(
            [&] {
                tts.speak(Stream<QString>::of({"It is twelve degrees in London, with light rain until noon."}), {});
                EXPECT_TRUE(waitUntil([&] { return recording.hasSound(); }));
            },
            1);
        tts.stop();
        runEventLoop(300ms);
        return time;
    };
    Bench::report({.what = "First sentence to sound at the speaker, voice not yet loaded", .value = timeToSound()});
    std::array<double, 5> times{};
    std::ranges::generate(times, timeToSound);
    std::ranges::sort(times);
    Bench::report({.what = "First sentence to sound at the speaker", .value = times[2], .goal = "under 150 ms"});
}
