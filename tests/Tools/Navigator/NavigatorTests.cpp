/*
 * Follows a request through the navigator: whether it concerns the laptop, which focus it gets,
 * and what headline and prompt block come out. The first tests call static functions and probes
 * without a desktop, and the Navigator ones run the service on the rig. Expected texts are
 * compared literally, so a change of wording, section order or rounding in the report shows up
 * here.
 */
#include "Tools/Navigator/NavigatorRig.h"
#include "Tools/Navigator/Probes.h"

using namespace AgentFiles;

namespace {

struct Navigator : testing::Test, NavigatorRig {};

TEST(RequestGate, LetsThroughLaptopQuestionsOnlyAndNamesTheirFocus) {
    // Plain substrings of the lower-cased request: a typographic apostrophe is another character.
    for (const char* request : {" \n", "What’s going on", "Tell me a joke", "Ask agy"})
        EXPECT_FALSE(QuilloLaptopNavigatorService::shouldNavigateLaptop(request)) << request;

    using enum FocusArea;
    // Matching inside words is deliberate here: "quotation" holds "quota", "upgraded" holds
    // "grade" and "disapprove" holds "approve". Where several topics occur, quota wins over
    // assignments, and assignments win over the agent's status.
    const QList<std::pair<const char*, FocusArea>> cases{
        {"What's going on", fullLaptopOverview},
        {"Is agy done", fullLaptopOverview},
        {"A cagy cat", fullLaptopOverview},
        {"Find a quotation", antigravityQuota},
        {"I upgraded my phone", assignmentsAndGrades},
        {"I disapprove", antigravityStatus},
        {"Claude quota for my assignment", antigravityQuota},
        {"How much did it finish", antigravityStatus},
        {"Was it approved?", antigravityStatus},
        {"Is my antigravity essay graded?", assignmentsAndGrades},
    };
    for (const auto& [request, focus] : cases) {
        EXPECT_TRUE(QuilloLaptopNavigatorService::shouldNavigateLaptop(request)) << request;
        EXPECT_EQ(QuilloLaptopNavigatorService::classifyFocus(request), focus) << request;
    }
}

TEST(SchoolWords, MatchAsPlainSubstrings) {
    // Some of these match by accident and are expected to: "example" contains "exam", "Upgrade"
    // contains "grade" and "discourse" contains "course".
    for (const char* text :
         {"Midterm Review.PDF", "Top Scores", "chapter-3-notes.jpg", "final_exam.pdf",
          "canvas.instructure.com/courses/7", "example.png", "Upgrade your plan", "Of the discourse"})
        EXPECT_TRUE(Probes::isSchoolOrGradeText(text)) << text;
    for (const char* text : {"lease.pdf", "invoice 2026.pdf", "data.csv", "Lunch on Friday"})
        EXPECT_FALSE(Probes::isSchoolOrGradeText(text)) << text;
}

TEST(TerminalState, AConfirmationMarksTheFirstLiveSessionOnly) {
    // The first session has no pid and so is not live, which makes the second the one to be
    // marked.
    const QList<AntigravitySessionStatus> sessions{{}, {.pid = 1}, {.pid = 2}};
    // Neither a bare "allow" nor "approve (y/n)" is enough, and the list has to come back
    // unchanged.
    for (const char* text : {"allow", "approve (y/n)"})
        EXPECT_EQ(Probes::enrichSessionsWithTerminalState(sessions, {text}), sessions);
    for (const char* text : {"Allow this command? (y/n)", "Do you want to proceed?"}) {
        // The prompt is in the second buffer, so all buffers have to be looked at, not just the
        // first.
        const auto marked = Probes::enrichSessionsWithTerminalState(sessions, {"$", text});
        EXPECT_TRUE(!marked[0].needsApproval() && marked[1].needsApproval() && !marked[2].needsApproval());
    }
}

TEST_F(Navigator, AnEmptyLaptopClaimsNothingThatWasNotRead) {
    const auto report = inspect("quota");
    EXPECT_EQ(report.headlineSummary, "No Antigravity quota data was found.");
    // Two line breaks mean that the block ends with its headline: sections without data are left
    // out.
    EXPECT_EQ(report.contextPromptBlock.count('\n'), 2);
    EXPECT_EQ(inspect("homework").headlineSummary, "No browser, mailbox or coursework folder could be read.");

    // The photo is not coursework, but its folder can now be read, so the headline may say that
    // folders were checked.
    Sandbox::write("Documents/photo.jpg", {});
    open("firefox", "Tides");
    open("thunderbird", "Inbox");
    // Firefox and Thunderbird are open but not allowed yet, so the headline must not claim to have
    // looked at them.
    EXPECT_THAT(inspect("homework").headlineSummary, HasText("Checked coursework folders — no new"));
    allowEverything();
    // Thunderbird is allowed as well now, but it has no mailbox file, so the headline names
    // Firefox and the folders alone.
    EXPECT_THAT(inspect("homework").headlineSummary, HasText("Checked Firefox & coursework folders — no new"));
}

TEST_F(Navigator, TheBlockHoldsEverySectionAndTheHeadlineFollowsTheFocus) {
    writeSummaries("('abcde', 'Fix login', 4, '1')");
    // The paid tier's name takes precedence over "Free". The bucket without a window counts as
    // weekly, so 0.425 gives 42.50% left, and a bucket without a fraction prints Unknown instead
    // of zero. Of the two models, the selected one is printed.
    writeQuota(R"({"tier":{"name":"Free","paid_tier_name":"Pro"},"telemetry":{"today":{"turns":3,"in":10,"out":20}},
        "models":[{"id":"other"},{"id":"m","remaining_pct":40,"used_pct":60,"is_selected":true}],"quota_groups":[
        {"displayName":"Claude","buckets":[{"remainingFraction":0.425},{"window":"5h","remainingFraction":0.8}]},
        {"displayName":"Gemini","buckets":[{"window":"5h"}]}]})");
    allowEverything();
    open("firefox", "Tides");

    const auto report = inspect();
    // The first two lines of the block are skipped and everything from the headline on has to
    // match exactly.
    EXPECT_EQ(
        report.contextPromptBlock.section('\n', 2),
        R"(Headline Summary: Navigated laptop: 1 active windows (Firefox), 1 browser tab(s), and 0 live Antigravity session(s).

--- LIVE ANTIGRAVITY SESSIONS & APPROVAL STATUS ---
• Session “Fix login” (ID: abcde, RECENT, 4 steps)
  - Status: FINISHED | Needs Approval: NO (No approval needed)
  - Latest Antigravity Reply: “Session idle.”

--- LIVE ANTIGRAVITY MODEL QUOTA & CLAUDE 5.5 USAGE LIMITS ---
Account: Authenticated User | Plan: Pro | Active Model: Unknown (Unknown)
• Claude 5.5 & GPT Pool (Weekly Limit): 42.50% REMAINING (57.50% used) — Rolling window
• Claude 5.5 & GPT Pool (5-Hour Limit): 80.00% REMAINING (20.00% used) — Rolling window
• Gemini (5-Hour Limit): Unknown REMAINING (Unknown used) — Rolling window
  - Model m: 40.00% left (60.00% used, Rolling window) [ACTIVE]
• Today's Local Antigravity Telemetry: 3 turns today (10 input tokens, 20 output tokens across 0 total conversations).

--- OPEN BROWSER TABS, ASSIGNMENTS & GRADES CHECK ---
• Grading / LMS Browser Tabs (Canvas, Classroom, Gradescope, etc.): None currently open in Firefox.
• Open Firefox Tab: “Tides”

--- OPEN LAPTOP WINDOWS & RUNNING APPS ---
• Firefox [FRONTMOST]: Tides)");
    EXPECT_EQ(navigator.lastReport(), report);
    // The same data gives another headline for each focus, here the two limits of one pool and
    // next the state of the latest session.
    EXPECT_EQ(inspect("quota").headlineSummary, "Claude 5.5: 42.50% weekly left (80% 5h, rolling window)");
    EXPECT_THAT(inspect("did it finish").headlineSummary,
                HasText("“Fix login” is FINISHED (no approval needed). 0 other"));
}

TEST_F(Navigator, ARunOutlivesItsService) {
    auto doomed = std::make_unique<QuilloLaptopNavigatorService>(controller, windows);
    auto run = doomed->navigateAndInspect("quota");
    EXPECT_TRUE(doomed->isScanning());
    // The service goes away while its run is still pending, so the run must not depend on the
    // service's members to finish. The controller and windows belong to the rig and stay alive.
    doomed.reset();
    EXPECT_EQ(await(std::move(run)).focusArea, FocusArea::antigravityQuota);
}

TEST_F(Navigator, JumpingOpensAnAppOnlyWhenItIsAllowedAndNotRunning) {
    // Nothing is allowed yet, so this call must not launch anything.
    await(navigator.jumpToApp("Terminal"));
    EXPECT_THAT(installed.launches, testing::IsEmpty());
    allowEverything();
    await(navigator.jumpToApp("Terminal"));
    // With a window of xterm open the app counts as running, so the third call adds no launch and
    // the second one accounts for the single entry.
    open("xterm", "make");
    await(navigator.jumpToApp("Terminal"));
    EXPECT_THAT(installed.launches, testing::ElementsAre("xterm"));
}

} // namespace
