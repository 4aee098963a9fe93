#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/CallPreviewRoute.h"
#include "Platform/Apps/InstalledApps.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Apps/ScriptEngine.h"
#include "Tools/Calls/CloudCallerAgentService.h"

namespace {

struct NoApps : InstalledApps {
    QList<InstalledApp> all() const override { return {}; }
    std::optional<InstalledApp> find(const QString&) const override { return std::nullopt; }
    std::optional<InstalledApp> defaultFor(const QString&) const override { return std::nullopt; }
    Result<> launch(const QString&, const QList<QUrl>&) const override { return {}; }
};

struct NoScripts : ScriptEngine {
    bool drivesMacApps() const override { return false; }
    QCoro::Task<Result<QString>> perform(AppScript, std::stop_token) override { co_return QString(); }
};

struct CallTurn : testing::Test {
    PipelineRig rig;
    NoApps apps;
    PermissionManager permissions{rig.defaults, apps};
    NoScripts scripts;
    CloudCallerAgentService caller{{rig.defaults, permissions, scripts, Sandbox::path("Calls")}};

    CallTurn() { rig.add<CallPreviewRoute>(caller, rig.state); }
};

TEST_F(CallTurn, ABookingRequestStartsTheCallAndTellsTheBrainItIsASimulation) {
    rig.ask("call the restaurant and book a table for two");
    const auto call = rig.state.activeCallSession().value();
    EXPECT_EQ(call.calleeTitle, "The Restaurant");
    const BrainRequest& request = rig.brain.requests.value(0);
    EXPECT_TRUE(request.hasCallPreview); // So that no brain starts a second one.
    EXPECT_THAT(request.prompt, HasText("[Simulated Call Preview]\nA simulated booking call to The Restaurant"));
    EXPECT_THAT(rig.state.thinkingSteps().join('\n'), HasText("no real call is placed"));

    // The running call shows again after the next turn has cleared the results.
    rig.ask("thanks");
    EXPECT_FALSE(rig.brain.requests.value(1).hasCallPreview);
    EXPECT_TRUE(waitUntil([this] { return rig.state.activeCallSession().has_value(); }));
}

TEST_F(CallTurn, OtherRequestsPlaceNoCall) {
    rig.ask("call me Ada");
    EXPECT_FALSE(caller.activeSession());
    EXPECT_FALSE(rig.brain.requests.value(0).hasCallPreview);
}

} // namespace
