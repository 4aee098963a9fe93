/*
 * Checks that the voice detector returns a span for speech and nothing for silence, noise, hums or
 * music. Small helpers build the sounds from parts whose lengths are known, so the expected edges
 * can be worked out in samples. Synthetic phrases and real recordings are tried both plain and
 * with tones before or under them, because rejecting music must not cost any speech.
 */
#include "Ears/SpeechActivity.h"
#include "TestSupport/Sounds.h"

#include <random>

namespace {

// Samples per second, so rate / 2 stands for half a second wherever a length or position is
// computed.
constexpr int rate = 16'000;

Samples noise(double seconds, double amplitude) {
    // The fixed seed repeats the same noise on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(float(-amplitude), float(amplitude));
    Samples samples(size_t(seconds * rate));
    for (float& value : samples)
        value = sample(random);
    return samples;
}

Samples joined(std::initializer_list<Samples> parts) {
    Samples all;
    for (const Samples& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Samples silence(double seconds) {
    return Samples(size_t(seconds * rate));
}

Samples spokenPhrase() {
    return Sounds::read(Sounds::speechFile("set a timer for two minutes", "rms"));
}

TEST(SpeechActivity, FindsNoVoiceInSilenceNoiseHumsOrABlip) {
    const Samples phrase = spokenPhrase();
    // 16,000 / 20 is 800 samples, taken from half a second in, so the phrase must last at least
    // 0.55 seconds.
    const Samples blip(phrase.begin() + rate / 2, phrase.begin() + rate / 2 + rate / 20);
    const std::vector<std::pair<const char*, Samples>> cases{
        {"nothing", {}},
        {"silence", silence(2)},
        {"ten seconds of white noise", noise(10, 0.3)},
        {"white noise between silences", joined({silence(1), noise(10, 0.3), silence(1)})},
        {"a steady hum", Sounds::tone(120, 3, rate, 0.3)},
        {"a twentieth of a second of speech", joined({silence(0.5), blip, silence(0.5)})},
    };
    for (const auto& [what, samples] : cases)
        EXPECT_EQ(SpeechActivity::find(samples, rate), std::nullopt) << what;
}

TEST(SpeechActivity, CutsTheSilenceAroundSpeechAndKeepsItsEdges) {
    const Samples phrase = spokenPhrase();
    const Samples padded = joined({silence(2), phrase, silence(3)});
    const auto span = SpeechActivity::find(padded, rate);
    ASSERT_TRUE(span);
    // Of the two silent seconds in front, at least one must go; the span may still begin somewhat
    // before the first word.
    EXPECT_GT(span->begin, size_t(rate)) << "the leading silence is cut";
    // A second more of silence before moves the span by a second, whatever the frames.
    const auto later = SpeechActivity::find(joined({silence(3), phrase, silence(3)}), rate);
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, (SpeechActivity::Span{span->begin + rate, span->end + rate}));
    // The phrase ends at 2 * rate + phrase.size(), and the span may run at most half a second past
    // that into the three silent seconds.
    EXPECT_LT(span->end, 2 * rate + phrase.size() + rate / 2) << "the trailing silence is cut";

    // The same speech is found under a steady noise floor twenty decibels below it, and in a real recording.
    Samples noisy = padded;
    const Samples floor = noise(double(noisy.size()) / rate, 0.01);
    // Mixes in place and stops at the shorter range, so it does not matter if converting the
    // length to seconds and back loses a sample.
    std::ranges::transform(noisy, floor, noisy.begin(), std::plus());
    EXPECT_TRUE(SpeechActivity::find(noisy, rate));
    const auto recorded =
        Sounds::read("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
    EXPECT_TRUE(SpeechActivity::find(recorded, rate));
}

TEST(SpeechActivity, FindsNoVoiceInTonesOrMusicButFindsEveryVoice) {
    // These have pitch and loudness as a voice does, so neither can be enough for the detector to
    // report speech.
    const std::vector<std::pair<const char*, Samples>> music{
        {"a long tone", joined({silence(0.5), Sounds::tone(440, 2, rate), silence(0.5)})},
        {"three beeps", Sounds::music({{81}, {76}, {81}}, 0.15)},
        {"a melody", Sounds::music({{60}, {62}, {64}, {65}, {67}, {69}, {71}, {72}, {71}, {69}, {67}, {65}}, 0.25)},
        {"quick notes", Sounds::music({{72}, {55}, {67}, {79}, {60}, {64}, {52}, {71}, {62}, {76}, {57}, {69}}, 0.12)},
        {"chords with a bass", Sounds::music({{48, 60, 64, 67}, {53, 65, 69, 72}, {55, 67, 71, 74}}, 0.8)},
    };
    for (const auto& [what, samples] : music)
        EXPECT_EQ(SpeechActivity::find(samples, rate), std::nullopt) << what;

    // Synthetic voices hold their spectrum more than people do; and speech with chords under it, or after a chime.
    const Samples chime = Sounds::music({{81}, {76}}, 0.15);
    const Samples chords = Sounds::music({{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}}, 0.7);
    for (const QString voice : {"slt", "rms", "awb"}) {
        for (const QString phrase : {"what is the weather in london today", "pause music", "open the calculator"}) {
            const Samples spoken = Sounds::read(Sounds::speechFile(phrase, voice));
            Samples underChords = spoken;
            // Only the part that both sounds cover is mixed; a phrase longer than the chords ends
            // without them.
            for (size_t index = 0; index < std::min(spoken.size(), chords.size()); ++index)
                underChords[index] += 0.3F * chords[index];
            for (const auto& [what, samples] :
                 {std::pair{"alone", spoken}, {"over chords", underChords}, {"after a chime", joined({chime, spoken})}})
                EXPECT_TRUE(SpeechActivity::find(samples, rate))
                    << phrase.toStdString() << " in " << voice.toStdString() << ", " << what;
        }
    }
    const QString recordings = "/usr/share/pocketsphinx/test/data/";
    for (const QString file :
         {"librivox/sense_and_sensibility_01_austen_64kb-0870.wav",
          "librivox/sense_and_sensibility_01_austen_64kb-0930.wav", "cards/001.wav", "cards/004.wav"}) {
        const Samples recorded = Sounds::read(recordings + file);
        EXPECT_TRUE(SpeechActivity::find(recorded, rate)) << file.toStdString();
        EXPECT_TRUE(SpeechActivity::find(joined({chime, recorded}), rate)) << file.toStdString() << " after a chime";
    }
}

} // namespace
