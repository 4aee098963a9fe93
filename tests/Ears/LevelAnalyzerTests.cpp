/*
 * Feeds one analyzer a tone and then silence, so each check depends on the level that the calls
 * before it left behind.
 */
#include "Ears/LevelAnalyzer.h"
#include "TestSupport/Sounds.h"

using namespace testing;

TEST(LevelAnalyzer, AToneLightsItsBandAndFadesToSilence) {
    for (const auto& [hertz, band] : {std::pair{94, 0}, {1000, 6}, {6000, 11}}) {
        LevelAnalyzer analyzer(16'000);
        const auto loud = analyzer.add(Sounds::tone(hertz, 0.32, 16'000, 0.05)).value();
        EXPECT_EQ(std::ranges::max_element(loud.bands) - loud.bands.begin(), band);
        // 512 samples are 32 ms, too short to lose half the level; the full second after it
        // reaches silence.
        EXPECT_THAT(analyzer.add(Samples(512))->rms, AllOf(Gt(loud.rms / 2), Lt(loud.rms)));
        EXPECT_EQ(analyzer.add(Samples(16'000)), VoiceLevels::silent());
        EXPECT_THAT(analyzer.add(Sounds::tone(hertz, 1, 16'000, 1))->bands, Each(AllOf(Ge(0), Le(1))));
    }
}
