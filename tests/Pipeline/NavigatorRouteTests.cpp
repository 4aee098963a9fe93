/*
 * Checks that a turn about the laptop carries the navigator's report into the prompt and the
 * state, and only into its own turn. One rig supplies the laptop's services, the other runs the
 * turn over fakes.
 */
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/AppActionRoute.h"
#include "Pipeline/Routes/NavigatorRoute.h"
#include "Tools/Navigator/NavigatorRig.h"

namespace {

struct NavigatorTurn : testing::Test {
    // Declared before the rig and so destroyed after it, since the rig's destructor still runs the
    // event loop for a cancelled turn.
    NavigatorRig laptop;
    PipelineRig rig;

    NavigatorTurn() {
        rig.add<NavigatorRoute>(laptop.navigator);
        rig.add<AppActionRoute>(laptop.controller, rig.state);
    }
};

TEST_F(NavigatorTurn, TheBrainAndTheCardGetTheReportAndNoAppIsDriven) {
    laptop.allowEverything();
    const QString request = "Open Slack on my laptop";
    // Without this check, a request that is no app command at all would also leave the launches
    // empty.
    ASSERT_TRUE(laptop.controller.detectCommand(request));
    rig.ask(request);

    const auto report = rig.state.laptopNavigationReport().value();
    EXPECT_EQ(rig.brain.requests.first().prompt, request + "\n\n" + report.contextPromptBlock);
    EXPECT_THAT(rig.state.thinkingSteps(), testing::Contains(report.headlineSummary));
    EXPECT_THAT(laptop.installed.launches, testing::IsEmpty());
}

TEST_F(NavigatorTurn, ALateReportStaysOutOfTheNextTurn) {
    rig.submit("What's going on?");
    rig.ask("Tell me a joke");
    // Until the report exists, the check below would pass for the wrong reason.
    ASSERT_TRUE(waitUntil([&] { return laptop.navigator.lastReport().has_value(); }));
    EXPECT_FALSE(rig.state.laptopNavigationReport());
}

} // namespace
