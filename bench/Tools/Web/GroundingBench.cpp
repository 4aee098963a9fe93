#include "Bench.h"
#include "Tools/Web/WebGroundingService.h"
#include "Tools/Web/WebStandIns.h"

TEST(GroundingBench, ThreeSlowSources) {
    TestSettings settings;
    const WebStandIns web(settings, 300ms);
    const WebGroundingService service(settings.http, settings.addresses);
    const auto ground = [&service] {
        // Checked in every run, so that losing a source cannot pass for speed.
        EXPECT_EQ(await(service.ground("Who is Moby Dick?", AssistantMode::assistant)).citations.size(), 4);
    };
    Bench::report({.what = "Three web sources of 300 ms each",
                   .value = Bench::milliseconds(ground),
                   .goal = "under 400 ms",
                   .floor = 300,
                   .floorName = "one source"});
}
