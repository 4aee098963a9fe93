/*
 * Checks that a booking request starts a simulated call and marks the brain's request accordingly,
 * while other talk does neither.
 */
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/CallPreviewRoute.h"
#include "Tools/Calls/CallerRig.h"

namespace {

struct CallTurn : testing::Test {
    PipelineRig rig;
    // Built from the rig's defaults, so the rig has to be declared first; the reference below
    // points into this member.
    CallerRig calls{rig.defaults};
    CloudCallerAgentService& caller = calls.caller;

    CallTurn() { rig.add<CallPreviewRoute>(caller, rig.state); }
};

TEST_F(CallTurn, ABookingRequestStartsTheCallAndTellsTheBrainItIsASimulation) {
    rig.ask("call the restaurant and book a table for two");
    const auto call = rig.state.activeCallSession().value();
    EXPECT_EQ(call.calleeTitle, "The Restaurant");
    // value() yields a default request if none was sent, so a failure shows in the expectations
    // instead of as an index out of range.
    const BrainRequest& request = rig.brain.requests.value(0);
    EXPECT_TRUE(request.hasCallPreview); // So that no brain starts a second one.
    EXPECT_THAT(request.prompt, HasText("[Simulated Call Preview]\nA simulated booking call to The Restaurant"));
    EXPECT_THAT(rig.state.thinkingSteps().join('\n'), HasText("no real call is placed"));

    // The running call shows again after the next turn has cleared the results.
    rig.ask("thanks");
    // The flag belongs to the turn that started the call, even though the call goes on.
    EXPECT_FALSE(rig.brain.requests.value(1).hasCallPreview);
    EXPECT_TRUE(waitUntil([this] { return rig.state.activeCallSession().has_value(); }));
}

TEST_F(CallTurn, OtherRequestsPlaceNoCall) {
    rig.ask("call me Ada");
    EXPECT_FALSE(caller.activeSession());
    EXPECT_FALSE(rig.brain.requests.value(0).hasCallPreview);
}

} // namespace
