#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

namespace {

const QString& bar = RunningApp::bar;

TEST(CallPreview, ABookingRequestPlaysTakesAWhisperEndsAndIsSavedAsANote) {
    StandInServer brain;
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"I'm playing a simulated call preview."}));
    RunningApp::useBrain(brain);
    RunningApp::setDefault("selected_apps", QJsonArray{"com.apple.Notes"});
    RunningApp::setDefault("velmora.userName", "Ada");
    RunningApp app;
    app.start();
    ASSERT_TRUE(RunningApp::brainIsReady());

    RunningApp::ask("call the restaurant and book a table for two");
    ASSERT_TRUE(Desktop::showsText(bar, "Simulated Call Preview"));
    EXPECT_TRUE(Desktop::showsText(bar, "thank you for calling The Restaurant"));
    Desktop::screenshot("journey-call-playing", bar);

    // Once the box holds three lines, the card keeps its height.
    ASSERT_TRUE(Desktop::showsText(bar, "opening at 7:30"));
    const QPoint card = Desktop::geometry(bar).topLeft();
    Desktop::click(card + QPoint(200, 287));
    Desktop::type("ask for a window seat");
    Desktop::press("Return");
    EXPECT_TRUE(Desktop::showsText(bar, "Whisper Applied"));
    Desktop::screenshot("journey-call-whisper", bar);

    // The script may have ended the call first; the whisper then opens it again.
    Desktop::click(card + QPoint(614, 170));
    const QString notes = "Documents/VelmoraCallNotes/Call_The_Restaurant.md";
    EXPECT_TRUE(waitUntil([&] { return Sandbox::read(notes).contains("[Whisper Applied]"); }));
    const QString summary = Sandbox::read(notes);
    EXPECT_THAT(summary, HasText("[Whisper Applied] ask for a window seat"));
    EXPECT_THAT(summary, HasText("VELMORA: Hi! I'm calling on behalf of Ada"));
    EXPECT_THAT(summary, HasText("RECEPTIONIST: We have an opening at 7:30 PM"));
    // The note is written after the call's own notes: on a busy machine, a moment later.
    const QString note = "Documents/Notes/Simulated Call Preview: The Restaurant.md";
    EXPECT_TRUE(waitUntil([&] { return Sandbox::read(note).contains("Simulated Call Preview Summary"); }))
        << Sandbox::read(note).toStdString();
    Desktop::screenshot("journey-call-saved", bar);
}

} // namespace
