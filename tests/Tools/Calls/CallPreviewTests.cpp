#include "Support/Text.h"
#include "Tools/Calls/CallTexts.h"
#include "Tools/Calls/CallerRig.h"

namespace {

struct Caller : testing::Test {
    Defaults defaults;
    CallerRig rig{defaults};
    PermissionManager& permissions = rig.permissions;
    NotesEngine& engine = rig.engine;
    CloudCallerAgentService& caller = rig.caller;
    QList<CallSession> published;

    Caller() {
        QObject::connect(&caller, &CloudCallerAgentService::sessionUpdated, &caller,
                         [this](const CallSession& call) { published.append(call); });
    }

    void allowNotes() { permissions.setBundleAllowed(true, BundleID::notes); }
    const CallSession& call() const { return *caller.activeSession(); }
    QString savedSummary(const QString& file = "Call_Front_Desk_Reception.md") const {
        return QString::fromUtf8(Sandbox::read("Documents/VelmoraCallNotes/" + file));
    }
};

TEST(CallTexts, BookingRequests) {
    const std::vector<std::pair<QString, bool>> cases{
        {"Can you call the dentist for me?", true},
        {"CALL THE HOTEL", true},
        {"please recall the hotel booking", true}, // Phrases need no word boundary.
        {"Call Mario's Trattoria and reserve a table", true},
        {"call Mario and book a flight", false},
        {"call Dr. Lee and book an appointment", false}, // Only "a" may come before the noun.
        {"please schedule an appointment by phone", true},
        {"call Smith, Jones and book a table", false},
        {"what is the weather in london today", false},
    };
    for (const auto& [request, triggers] : cases)
        EXPECT_EQ(CloudCallerAgentService::shouldTriggerAutonomousCall(request), triggers) << request;
}

TEST(CallTexts, TitlesClocksAndNames) {
    EXPECT_EQ(CallTexts::calleeFromRequest(QString(36, 'a')), QString(36, 'a'));
    EXPECT_EQ(CallTexts::calleeFromRequest(QString(37, 'a')), QString(34, 'a') + "…");
    EXPECT_EQ(CallTexts::calleeFromRequest("  \n"), "Front Desk Reception");
    EXPECT_EQ(CallTexts::calleeNamed("call the restaurant and book a table for two"), "The Restaurant");
    EXPECT_EQ(CallTexts::calleeNamed("Call Mario's Trattoria and reserve a table"), "Mario's Trattoria");
    EXPECT_EQ(CallTexts::calleeNamed("please call the hotel."), "The Hotel");
    EXPECT_EQ(CallTexts::calleeNamed("make a phone call"), std::nullopt);

    for (const auto& [seconds, shown] : {std::pair(0, "00:00"), {75, "01:15"}, {545, "09:05"}, {6000, "100:00"}})
        EXPECT_EQ(CallTexts::clock(seconds), shown);

    EXPECT_EQ(CallTexts::summaryFileName("Front Desk Reception"), "Call_Front_Desk_Reception.md");
    EXPECT_EQ(CallTexts::summaryFileName("Bar/Grill"), "Call_Bar_Grill.md");
    EXPECT_EQ(CallTexts::summaryFileName("../../.ssh/x"), "Call_.._.._.ssh_x.md");
    EXPECT_EQ(CallTexts::summaryFileName(QString(300, 'a')).size(), 203);
}

TEST_F(Caller, TheScriptPlaysToItsEndAndIsSavedAsAFileAndANote) {
    defaults.set("velmora.userName", "  Ada \n");
    allowNotes();
    caller.startAutonomousCall("", std::nullopt);
    EXPECT_EQ(call().status, CallStatus::dialing);
    EXPECT_THAT(call().transcript.value(0).text, HasText("“Front Desk Reception”…"));

    ASSERT_TRUE(waitUntil([this] { return call().savedToNotes; }, 15s));
    EXPECT_EQ(call().status, CallStatus::completed);
    EXPECT_NEAR(call().elapsedSeconds, 7, 1);
    ASSERT_EQ(call().transcript.size(), 5);
    EXPECT_EQ(call().transcript[4].text, "Yes, please confirm 7:30 PM under Ada. Thank you so much!");
    // The card first shows the completed call without the badge, and gets it once the note exists.
    const auto completed = std::ranges::find(published, CallStatus::completed, &CallSession::status);
    ASSERT_NE(completed, published.end());
    EXPECT_FALSE(completed->savedToNotes);

    const QString summary = savedSummary();
    EXPECT_TRUE(summary.startsWith("Velmora Quillo — Simulated Call Preview Summary (Front Desk Reception)\n"
                                   "Duration: 00:0"))
        << summary;
    EXPECT_THAT(summary, HasText("\n\nTranscript:\nVELMORA: [Simulated Call Preview]"));
    EXPECT_THAT(summary, HasText("\nRECEPTIONIST: We have an opening at 7:30 PM"));
    ASSERT_EQ(engine.notes.size(), 1);
    EXPECT_EQ(engine.notes[0].name, "Simulated Call Preview: Front Desk Reception");
    EXPECT_EQ(engine.notes[0].body, summary);

    const qint64 seconds = call().elapsedSeconds;
    runEventLoop(1200ms);
    EXPECT_EQ(call().elapsedSeconds, seconds);
}

TEST_F(Caller, WhispersJoinTheCallAndEndingItEarlySavesWhatWasSaid) {
    caller.injectInstruction("no call yet");
    EXPECT_TRUE(published.isEmpty());

    caller.startAutonomousCall("call the front desk", "Front Desk Reception");
    caller.injectInstruction("   ");
    EXPECT_EQ(call().transcript.size(), 1);
    caller.completeCallAndSaveToNotes();
    EXPECT_EQ(call().status, CallStatus::completed);
    ASSERT_TRUE(waitUntil([this] { return !savedSummary().isEmpty(); }));
    EXPECT_THAT(savedSummary(), HasText("Duration: 00:00\n\nTranscript:\nVELMORA: [Simulated Call Preview]"));
    EXPECT_EQ(Text::lines(savedSummary()).size(), 5);
    EXPECT_FALSE(call().savedToNotes); // Notes is not allowed.
    EXPECT_TRUE(engine.notes.isEmpty());

    // A whisper after the end opens the call again, with its clock still.
    caller.injectInstruction("  ask for a window seat ");
    EXPECT_EQ(call().status, CallStatus::connected);
    EXPECT_EQ(call().transcript.last().text, "[Whisper Applied] ask for a window seat");
    runEventLoop(1100ms);
    EXPECT_EQ(call().elapsedSeconds, 0);
    EXPECT_EQ(call().transcript.size(), 2);

    caller.completeCallAndSaveToNotes();
    EXPECT_TRUE(waitUntil([this] { return savedSummary().contains("[Whisper Applied] ask for a window seat"); }));
}

TEST_F(Caller, ARefusedNoteShowsNoBadgeAndANewCallStopsTheOldScript) {
    allowNotes();
    engine.refuses = true;
    caller.startAutonomousCall("call the dentist", "Dentist");
    const QUuid first = call().id;
    caller.completeCallAndSaveToNotes();
    runEventLoop(200ms);
    EXPECT_FALSE(call().savedToNotes);
    EXPECT_THAT(savedSummary("Call_Dentist.md"), HasText("(Dentist)"));

    caller.startAutonomousCall("call the hotel", "Hotel");
    EXPECT_NE(call().id, first);
    caller.startAutonomousCall("call the clinic", "Clinic");
    ASSERT_TRUE(waitUntil([this] { return call().status == CallStatus::completed; }, 15s));
    EXPECT_TRUE(std::ranges::none_of(
        published, [](const CallSession& call) { return call.calleeTitle == "Hotel" && call.transcript.size() > 1; }));
    EXPECT_FALSE(QFile::exists(Sandbox::path("Documents/VelmoraCallNotes/Call_Hotel.md")));
}

} // namespace
