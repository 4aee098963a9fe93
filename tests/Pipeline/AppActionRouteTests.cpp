/*
 * Puts requests through a pipeline that holds the app action route and checks the notes on disk,
 * the permissions and the prompt the brain receives. An action on an app that is not yet allowed
 * waits in the state, without a call to the brain, until the coordinator allows and runs it. The
 * outcome is then added below the user's words in the prompt, or becomes the response itself when
 * no brain is available.
 */
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/AppActionRoute.h"
#include "Tools/Apps/AppRig.h"

namespace {

struct AppActionTurn : testing::Test, AppRig, PipelineRig {
    AppActionTurn() { add<AppActionRoute>(controller, state); }

    static QStringList notes() { return QDir(Sandbox::path("Documents/Notes")).entryList(QDir::Files); }
};

TEST_F(AppActionTurn, ABlockedActionWaitsForAllowAndRunAndThenRunsOnce) {
    ask("Create a note saying buy milk");
    ASSERT_TRUE(state.pendingPermissionRequest());
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(brain.requests.isEmpty());

    coordinator().allowAndRunPendingPermission();
    // The first call has used up the request, so this one must add neither a second note nor a
    // second prompt.
    coordinator().allowAndRunPendingPermission();
    EXPECT_FALSE(state.pendingPermissionRequest());
    waitFor(MascotState::idle);
    EXPECT_EQ(notes(), QStringList{"Quick Note.md"});
    EXPECT_TRUE(permissions.isAllowed("Notes"));
    ASSERT_EQ(brain.requests.size(), 1);
    EXPECT_THAT(brain.requests[0].prompt,
                HasText("buy milk\n\n[Mac App Automation Result]\nCreated note “Quick Note”"));
}

TEST_F(AppActionTurn, TheNextTurnDropsWhatWasHeldBack) {
    ask("Create a note saying buy milk");
    ask("Tell me a joke");
    // The joke request has already discarded the held action, so allowing now grants nothing and
    // writes nothing.
    coordinator().allowAndRunPendingPermission();
    EXPECT_FALSE(permissions.isAllowed("Notes"));
    EXPECT_TRUE(notes().isEmpty());
}

TEST_F(AppActionTurn, WithoutABrainTheOutcomeIsTheReply) {
    brain.available = false;
    permissions.enableAll();
    ask("Remind me to buy bread");
    EXPECT_EQ(state.response(), "Added reminder “buy bread” in Reminders.");
}

TEST_F(AppActionTurn, AnAppThatIsNotInstalledIsSaidToBeSo) {
    for (const auto& [request, app] : {std::pair{"Open the calculator", "Calculator"}, {"Launch GIMP", "GIMP"}}) {
        brain.available = true;
        // Emptied for each app so that the count of one below refers to this request.
        brain.requests.clear();
        ask(request);
        waitFor(MascotState::idle);
        ASSERT_EQ(brain.requests.size(), 1);
        EXPECT_THAT(brain.requests[0].prompt,
                    HasText(app + QString(" is not installed on this computer.\nThis did not work.")));
        // Permission is not asked for an app that could not be opened anyway.
        EXPECT_FALSE(state.pendingPermissionRequest());

        brain.available = false;
        ask(request);
        EXPECT_EQ(state.response(), app + QString(" is not installed on this computer."));
    }
}

} // namespace
