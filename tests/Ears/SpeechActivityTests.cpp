#include "Ears/SpeechActivity.h"
#include "TestSupport/Sounds.h"

#include <random>

namespace {

constexpr int rate = 16'000;

Samples noise(double seconds, double amplitude) {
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
    EXPECT_GT(span->begin, size_t(rate)) << "the leading silence is cut";
    // A second more of silence before moves the span by a second, whatever the frames.
    const auto later = SpeechActivity::find(joined({silence(3), phrase, silence(3)}), rate);
    ASSERT_TRUE(later);
    EXPECT_EQ(*later, (SpeechActivity::Span{span->begin + rate, span->end + rate}));
    EXPECT_LT(span->end, 2 * rate + phrase.size() + rate / 2) << "the trailing silence is cut";

    // The same speech is found under a steady noise floor twenty decibels below it, and in a real recording.
    Samples noisy = padded;
    const Samples floor = noise(double(noisy.size()) / rate, 0.01);
    std::ranges::transform(noisy, floor, noisy.begin(), std::plus());
    EXPECT_TRUE(SpeechActivity::find(noisy, rate));
    const auto recorded =
        Sounds::read("/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav");
    EXPECT_TRUE(SpeechActivity::find(recorded, rate));
}

} // namespace
