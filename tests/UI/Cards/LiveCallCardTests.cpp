/*
 * Shows the live call card for sessions in the AppState and checks its text, its layout and its
 * controls. One test puts made-up sessions into the state; the other starts a call through the
 * caller service, whose updates the fixture passes on to the state that the card's model reads.
 * Input takes the opposite way, from the card through the model to the service, and comes back as
 * a changed session.
 */
#include "Pipeline/AppState.h"
#include "Platform/Appearance/Appearance.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Calls/CallerRig.h"
#include "UI/Cards/LiveCallCardModel.h"

#include <QQuickItem>

#include <functional>

namespace {

struct CallCard : testing::Test {
    Defaults store;
    AppState state{store};
    CallerRig calls{store};
    // A reference into the rig, so it has to be declared after it.
    CloudCallerAgentService& caller = calls.caller;
    LiveCallCardModel model{state, caller};

    CallCard() {
        // Without this connection a call started through the service would never reach the state,
        // and the card would have nothing to show.
        QObject::connect(&caller, &CloudCallerAgentService::sessionUpdated, &state,
                         [this](const CallSession& call) { state.setActiveCallSession(call); });
    }

    static CallSession fiveLines(CallStatus status, bool saved) {
        // 545 seconds are 9 minutes and 5 seconds, which the clock shows as 09:05.
        CallSession call{.calleeTitle = "Mario's Trattoria • Williamsburg",
                         .status = status,
                         .elapsedSeconds = 545,
                         .savedToNotes = saved};
        // Five lines, of which the card shows the last three, so "thank you for calling" in the
        // second must not appear. The last one repeats a sentence six times to be too long for its
        // row.
        for (const QString& text :
             QStringList{"Connecting", "Good afternoon, thank you for calling Mario's Trattoria.",
                         "Hi! I'm calling on behalf of Ada to check availability and confirm their request.",
                         "We have an opening at 7:30 PM this Friday. Would you like me to lock that in?",
                         QString("Yes, please confirm 7:30 PM under Ada. ").repeated(6)})
            call.transcript.append({QUuid::createUuid(), CallSpeaker::receptionist, text});
        return call;
    }

    // Several rows share one object name, so this walks the whole item tree and gathers the
    // visible ones. A parent's children are visited in their order, so the newest line comes last.
    static QList<QQuickItem*> linesOf(const ViewHarness& view) {
        QList<QQuickItem*> found;
        // The lambda calls itself by name, which needs a declared type: with auto it could not be
        // used in its own body.
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == "live-call-line-text" && item->isVisible())
                found.append(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(view.window().contentItem());
        return found;
    }

    ViewHarness show() {
        return ViewHarness("Cards/LiveCallHUDCard", {{"model", QVariant::fromValue(&model)}, {"width", 640}});
    }
};

TEST_F(CallCard, ShowsTheLastThreeLinesTheClockAndTheBadgesInEitherAppearance) {
    state.setActiveCallSession(fiveLines(CallStatus::connected, false));
    const auto view = show();
    const QString text = view.visibleText();
    EXPECT_THAT(text, HasText("09:05"));
    EXPECT_THAT(text, HasText("Simulated Call Preview · Connected"));
    EXPECT_THAT(text, testing::Not(HasText("thank you for calling")));
    EXPECT_THAT(text, HasText("We have an opening"));
    EXPECT_THAT(text, testing::Not(HasText("Saved to Notes.app")));
    EXPECT_TRUE(view.find("live-call-end-button"));
    // A long line keeps to one line and is cut; the card does not grow with it.
    const auto rows = linesOf(view);
    // Stops the test on a wrong count, because last() below needs a list that is not empty.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(std::ranges::all_of(rows, [](const QQuickItem* row) { return row->property("lineCount") == 1; }));
    EXPECT_TRUE(rows.last()->property("truncated").toBool());

    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        Appearance::shared().forceScheme(scheme);
        // The view from above stays open: going from connected to completed must add the Notes
        // badge and take away the end button without a new card.
        state.setActiveCallSession(fiveLines(CallStatus::completed, true));
        EXPECT_THAT(view.visibleText(), HasText("Saved to Notes.app"));
        EXPECT_FALSE(view.find("live-call-end-button"));
        view.savePicture(scheme == ColorScheme::dark ? "call-card-dark" : "call-card-light");
    }
}

TEST_F(CallCard, TheWhisperFieldAndEndCallReachTheCall) {
    // The call runs before the card is made, so the card finds a session in the state from the
    // start.
    caller.startAutonomousCall("call the hotel", "The Hotel");
    const auto view = show();
    view.click("live-call-whisper-field");
    view.type("a quiet table");
    EXPECT_EQ(state.callWhisperText(), "a quiet table");
    // Return hands the whisper to the call, which adds it to the transcript as a line of its own,
    // with a prefix in front of the typed words.
    view.press(Qt::Key_Return);
    EXPECT_EQ(state.activeCallSession()->transcript.last().text, "[Whisper Applied] a quiet table");
    EXPECT_EQ(state.callWhisperText(), "a quiet table"); // Only the field changes it.

    view.click("live-call-end-button");
    EXPECT_EQ(state.activeCallSession()->status, CallStatus::completed);
}

} // namespace
