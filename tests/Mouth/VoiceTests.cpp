/*
 * Checks that voice settings reach the sound: plain tones pass through VoiceShaper and are
 * measured for pitch, loudness and peak, while the system voices are judged by how many seconds of
 * audio they return. Further tests cover how stored settings resolve to voices and limits, and
 * whether the persona presets name voices that exist. The sound checks use tolerances and ratios,
 * except for the neutral style, which has to return its input unchanged.
 */
#include "Mouth/KokoroEngine.h"
#include "Mouth/OpenSourceVoiceCatalog.h"
#include "Mouth/SystemVoiceEngine.h"
#include "Mouth/VoiceShaper.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/TestSettings.h"

namespace {

constexpr int sampleRate = 24'000;

// What flush() still returns is appended, so the result can be compared in length with the one
// second of tone that went in.
Samples shaped(const VoiceStyle& style, double hertz, double amplitude = 0.1) {
    VoiceShaper shaper(style, sampleRate);
    Samples samples = shaper.process(Sounds::tone(hertz, 1, sampleRate, amplitude));
    std::ranges::copy(shaper.flush(), std::back_inserter(samples));
    return samples;
}

// Sums the seconds of the clips, so the figure does not depend on how the text was divided among
// them.
double systemVoiceSeconds(const VoiceStyle& style, const QString& text = "Zoë’s café is open today.") {
    const auto [clips, failure] = collect(SystemVoiceEngine().synthesize(text, style));
    EXPECT_FALSE(failure);
    return std::transform_reduce(clips.begin(), clips.end(), 0.0, std::plus(), std::mem_fn(&AudioClip::seconds));
}

TEST(VoiceShaper, EachControlChangesWhatItNames) {
    EXPECT_EQ(shaped({}, 200), Sounds::tone(200, 1, sampleRate, 0.1));

    // Six semitones are a factor of 2^(6/12), about 1.414, so 200 Hz becomes about 283 Hz. The
    // length must stay, as pitch is not to alter speed.
    const Samples high = shaped({.pitchSemitones = 6}, 200);
    EXPECT_NEAR(Sounds::pitch(high, sampleRate), 283, 5);
    EXPECT_NEAR(high.size(), sampleRate, 50);

    // Both tones go in equally loud, so an even response gives 1; above that the low tone is
    // favoured, below it the high one.
    const auto tilt = [](double warmth) {
        return Pcm::rms(shaped({.warmth = warmth}, 150)) / Pcm::rms(shaped({.warmth = warmth}, 5000));
    };
    EXPECT_GT(tilt(1), 2);
    EXPECT_LT(tilt(-1), 0.5);

    // The inputs differ by 0.2 / 0.05 = 4. A ratio above 6 means the difference was widened, one
    // below 3 that it was narrowed.
    const auto contrast = [](double amount) {
        const VoiceStyle style{.expressiveness = amount};
        return Pcm::rms(shaped(style, 200, 0.2)) / Pcm::rms(shaped(style, 200, 0.05));
    };
    EXPECT_GT(contrast(1.5), 6);
    EXPECT_LT(contrast(0.5), 3);
    EXPECT_LE(Pcm::peak(shaped({.warmth = 1, .expressiveness = 1.5}, 150, 1)), 1);
}

TEST(VoiceStyle, ResolvesTheVoiceAndClampsTheSettings) {
    TestSettings test;
    // An id that names one engine still yields a voice for the other: "kokoro:bm_lewis" gives awb
    // as the system voice. Unknown ids end at af_heart and slt.
    const std::tuple<const char*, const char*, const char*> cases[]{
        {"kitten:jasper_micro", "am_michael", "rms"},
        {"kokoro:bm_lewis", "bm_lewis", "awb"},
        {"nonsense", "af_heart", "slt"},
        {"system:kal16", "af_heart", "kal16"},
        {"system:gone", "af_heart", "slt"},
    };
    for (const auto& [id, neural, system] : cases) {
        test.settings.setVoiceID(id);
        const auto style = VoiceStyle::from(test.settings);
        EXPECT_EQ(style.neuralVoice, neural);
        EXPECT_EQ(SystemVoiceEngine::voiceFor(style).identifier, system);
    }
    test.settings.setSpeechRate(0);
    test.settings.setVoicePitchSemitones(99);
    EXPECT_EQ(VoiceStyle::from(test.settings).rate, 0.7);
    EXPECT_EQ(VoiceStyle::from(test.settings).pitchSemitones, 6);
}

TEST(VoiceCatalog, PresetsNameVoicesThatThePickersOffer) {
    for (const auto& preset : OpenSourceVoiceCatalog::personaPresets()) {
        EXPECT_TRUE(OpenSourceVoiceCatalog::find(preset.voiceID)) << preset.id;
        // A preset that blends must name exactly one known second voice; one with no blend must
        // name none.
        EXPECT_EQ(std::ranges::count(KokoroEngine::voices(), preset.blendSecondaryID, &KokoroEngine::Voice::id),
                  preset.blendMix > 0 ? 1 : 0)
            << preset.id;
    }
}

TEST(SystemVoiceEngine, EveryVoiceSpeaksAtTheRateAsked) {
    for (const SystemVoice& voice : SystemVoiceEngine::voices()) {
        const double fast = systemVoiceSeconds({.systemVoice = voice.identifier, .rate = 1.5});
        EXPECT_GT(fast, 0.5) << voice.name;
        // The rates differ by 1.5 / 0.7, about 2.14, so asking for 1.7 leaves some slack.
        EXPECT_GT(systemVoiceSeconds({.systemVoice = voice.identifier, .rate = 0.7}), fast * 1.7) << voice.name;
        EXPECT_LT(systemVoiceSeconds({.systemVoice = voice.identifier}, "你好。,"), 1) << voice.name;
    }
}

} // namespace
