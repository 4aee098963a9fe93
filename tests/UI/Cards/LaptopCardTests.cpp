/*
 * Shows the laptop inspection card from a report in the AppState, and checks which sections it
 * shows, that its buttons reach the navigator, and that a sync which ends too late does not bring
 * the card back. The fixture holds one sample report, which the tests put into the state, while
 * the navigator and its surroundings come from the rig.
 */
#include "Pipeline/AppState.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Navigator/NavigatorRig.h"
#include "UI/Cards/LaptopCardModel.h"

namespace {

struct LaptopCard : testing::Test, NavigatorRig {
    AppState state{store};
    LaptopCardModel model{state, navigator};
    // Of the two pools, one has its percentages and one has none. The card must show the second as
    // "Unknown" and not as 0%.
    LaptopNavigationReport report{
        .antigravitySessions = {{.title = QString("A long title ").repeated(12),
                                 .runState = SessionRunState::needsApproval,
                                 .approvalPrompt = "Run it?",
                                 .lastAssistantSnippet = "Hidden"}},
        .quotaSnapshot = AntigravityQuotaSnapshot{.planName = "Pro",
                                                  .pools = {{"Gemini", "5-Hour Limit", 87.5, 12.5, "Resets in 23h 59m"},
                                                            {"Gemini", "Weekly Limit", {}, {}, "Rolling window"}}},
        .assignmentFindings = {{"Firefox Tab", "Quiz", "https://uni.edu/" + QString(200, 'q'), {}}},
    };

    ViewHarness show() {
        state.setLaptopNavigationReport(report);
        return ViewHarness("Cards/QuilloLaptopInspectionCard",
                           {{"model", QVariant::fromValue(&model)}, {"width", 620}});
    }
};

TEST_F(LaptopCard, ShowsTheSectionsThatHaveSomethingToSay) {
    const auto view = show();
    for (const char* text : {"POOLS (PRO)", "87.50% left", "Weekly Limit\nUnknown", "0 steps\nRun it?\nNEEDS APPROVAL",
                             "Firefox Tab: Quiz"}) {
        EXPECT_THAT(view.visibleText(), HasText(text));
    }
    view.savePicture("laptop-card");

    // The view stays the same and only the report changes. It has no quota, and its findings lie
    // outside the focus area, so the title and the scan label are all that may remain. That is why
    // the whole text is compared.
    state.setLaptopNavigationReport(LaptopNavigationReport{.focusArea = FocusArea::antigravityQuota,
                                                           .assignmentFindings = report.assignmentFindings});
    EXPECT_EQ(view.visibleText().trimmed(),
              "Quillo Laptop Navigator · Antigravity Model Quota & Usage\nQUILLO LIVE SCAN");
}

TEST_F(LaptopCard, ItsButtonsOpenTheTerminalAndScanAgain) {
    allowEverything();
    // The remaining fraction 0.25 has to show as "25.00% left". The sample report says 87.50%, so
    // this text can only come from the new scan.
    AgentFiles::writeQuota(R"({"quota_groups":[{"buckets":[{"remainingFraction":0.25}]}]})");
    const auto view = show();
    view.click("laptop-focus-terminal-button");
    EXPECT_TRUE(waitUntil([&] { return installed.launches.contains("xterm"); }));
    view.click("laptop-sync-live-button");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("25.00% left"); }));
}

TEST_F(LaptopCard, ALateSyncStaysOutOfTheNextTurn) {
    state.setLaptopNavigationReport(report);
    model.refreshQuota();
    // The results are cleared while the sync may still be running. The test then waits for the
    // scan to end, since an earlier look would find the card absent whatever the late result does.
    state.clearPhase4Results();
    ASSERT_TRUE(waitUntil([&] { return !navigator.isScanning(); }));
    EXPECT_FALSE(model.isPresent());
}

} // namespace
