#include "Journeys/RunningApp.h"
#include "Settings/ServiceAddresses.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"
#include "TestSupport/Waiting.h"

#include <QDirIterator>
#include <QJsonArray>

using namespace std::chrono_literals;

namespace {

const QString wizard = "Welcome to Velmora";
const QString& bar = RunningApp::bar;
// A text that nothing else would hold, so a file found with it can only have got it from the
// wizard.
const QString inviteCode = "INVITE-7Q42";

/// A first start in an empty home, with the backend a stand-in.
struct FirstRun : testing::Test {
    // The order matters: backendRoot reads the server's address while it is built, and both
    // variables have to be set before the program starts and inherits them. Destruction runs the
    // other way, the program first.
    StandInServer backend;
    ScopedEnvironment backendRoot{ServiceAddresses::environmentVariable(Service::backend), backend.url().toString()};
    ScopedEnvironment anonKey{"SUPABASE_ANON_KEY", "stand-in-anon-key"};
    RunningApp app;

    // Undefined leaves no mark of a finished wizard, which is what a first start looks like. The
    // wizard's row of answers gets the usual reply for a created record.
    FirstRun() {
        RunningApp::setDefault("hasCompletedOnboarding", QJsonValue::Undefined);
        backend.on("/rest/v1/install_responses", StandInReply{.status = 201});
    }

    /// A point of the wizard's window, in its own coordinates.
    static void click(int x, int y) { Desktop::click(Desktop::geometry(wizard).topLeft() + QPoint(x, y)); }
    // The main button stands at the same point on each card that is clicked through here, and
    // Launch Assistant on the last one does too.
    static void clickContinue() { click(470, 408); }

    // Both a wait and a record: the picture is taken only once the words are there. A failure
    // prints what the wizard shows instead, and leaves this helper but not the test.
    static void waitForCard(const QString& words, const QString& picture) {
        ASSERT_TRUE(Desktop::showsText(wizard, words)) << Desktop::readText(wizard).toStdString();
        Desktop::screenshot(picture, wizard);
    }

    // Asks the desktop's keyring through its command line tool, from outside the program, so the
    // item has to be really stored there.
    static QString keyringItem(const QString& item) {
        return Desktop::run("secret-tool", {"lookup", "service", "com.velmora.VelmoraBot", "account", item});
    }

    /// Any file in the home that holds the text, named relative to the home.
    static QStringList filesHolding(const QString& text) {
        QStringList found;
        // Without the Hidden flag the walk would pass by folders such as .config and .local, where
        // programs keep their files. Files that cannot be opened are passed over.
        for (QDirIterator files(Sandbox::path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString file = files.next();
            QFile content(file);
            if (content.open(QIODevice::ReadOnly) && content.readAll().contains(text.toUtf8()))
                found.append(QDir(Sandbox::path()).relativeFilePath(file));
        }
        return found;
    }
};

} // namespace

TEST_F(FirstRun, TheKeyboardAloneTakesTheWizardToAWorkingShortcutAndASpokenAnswer) {
    const QString speech = Sounds::speechFile("what is the weather in london today", "slt");
    StandInServer brain;
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Bring a ", "coat today."}));
    RunningApp::useBrain(brain);
    app.start();
    // Nothing is clicked in this test, so the wizard has to take the keyboard by itself.
    ASSERT_TRUE(Desktop::hasKeyboard(wizard));
    waitForCard("download a brain next", "onboarding-engine");
    Desktop::press("Return");

    waitForCard("Nice to meet you", "onboarding-identity");
    // The spaces around the name are meant: it has to be stored, and sent to the backend, without
    // them.
    Desktop::type("  Ada Lovelace ");
    Desktop::press("Return");

    waitForCard("Terms", "onboarding-terms");
    // The first Tab reaches the invite code, the next one the box for the terms, which the space
    // bar ticks. In between, Return must leave the same card in place.
    Desktop::press("Tab");
    Desktop::type(inviteCode);
    Desktop::press("Return"); // The terms are not accepted yet.
    EXPECT_TRUE(Desktop::showsText(wizard, "optional invite code"));
    Desktop::press("Tab");
    Desktop::press("space");
    Desktop::press("Return");

    waitForCard("Choose what Velmora can use", "onboarding-apps");
    Desktop::press("Return");

    waitForCard("Try your new shortcut", "onboarding-shortcut");
    Desktop::hold("alt+z");
    // Holds the keys long enough to count as a hold and to show in the picture.
    runEventLoop(600ms);
    Desktop::screenshot("onboarding-shortcut-held", wizard);
    Desktop::letGo("alt+z");
    waitForCard("You're all set", "onboarding-shortcut-passed");
    EXPECT_FALSE(Desktop::findWindow(bar)) << "the test hold started no turn";
    Desktop::press("Return");

    ASSERT_TRUE(Desktop::hides(wizard));
    EXPECT_TRUE(Desktop::hasKeyboard(bar));
    EXPECT_TRUE(RunningApp::stores("hasCompletedOnboarding", true));
    EXPECT_TRUE(RunningApp::stores("velmora.userName", "Ada Lovelace"));

    // The row is sent in the background, so it may arrive after the wizard has closed.
    ASSERT_TRUE(waitUntil([&] { return !backend.requests("/rest/v1/install_responses").isEmpty(); }));
    const auto row = backend.requests("/rest/v1/install_responses").first().json();
    // The whole row is compared, so a field too many fails as well. The invite code was typed, yet
    // its field is empty: the code goes to the keyring alone, and the next checks look for it
    // there and in the home's files.
    EXPECT_EQ(row, (QJsonObject{{"user_name", "Ada Lovelace"}, {"referred_by", ""}, {"grounding_password", ""}}));
    EXPECT_EQ(keyringItem("velmora-local-grounding-passphrase"), inviteCode);
    EXPECT_THAT(filesHolding(inviteCode), testing::IsEmpty());

    // The first real turn, spoken with the shortcut that the wizard tried, into the bar that it left open.
    DesktopSound::SpeakerRecording speaker;
    Desktop::hold("alt+z");
    ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
    DesktopSound::say(speech);
    Desktop::letGo("alt+z");
    ASSERT_TRUE(waitUntil([&] { return !brain.requests().isEmpty(); }));
    EXPECT_THAT(brain.requests().first().body.toLower(), HasText("london today"));
    // The name from the wizard reaches the brain along with the spoken question.
    EXPECT_THAT(brain.requests().first().body, HasText("Ada Lovelace"));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    EXPECT_TRUE(Desktop::showsText(bar, "coat today"));
}

TEST_F(FirstRun, TheMouseRecordsACustomShortcutThatOutlivesARestart) {
    app.start();
    waitForCard("download a brain next", "onboarding-engine-mouse");
    clickContinue();
    waitForCard("Nice to meet you", "onboarding-identity-mouse");
    click(270, 227);
    Desktop::type("Grace");
    click(270, 292);
    Desktop::type("A friend");
    clickContinue();
    waitForCard("Terms", "onboarding-terms-mouse");
    click(160, 304); // Terms of Service
    ASSERT_TRUE(Desktop::showsText(wizard, "Scope"));
    Desktop::screenshot("onboarding-terms-sheet", wizard);
    click(455, 372); // Done
    // The box lies on the card under the sheet, so the click on it waits until the sheet is gone.
    ASSERT_TRUE(waitUntil([] { return !Desktop::readText(wizard).contains("Scope"); }));
    click(100, 280); // the box
    clickContinue();
    waitForCard("Choose what Velmora can use", "onboarding-apps-mouse");
    click(155, 160); // Finder
    clickContinue();

    waitForCard("Try your new shortcut", "onboarding-shortcut-mouse");
    click(270, 305); // Change Shortcut…
    waitForCard("Choose your hold-to-talk shortcut", "onboarding-recorder");
    Desktop::hold("ctrl+shift+k");
    runEventLoop(600ms);
    Desktop::screenshot("onboarding-custom-held", wizard);
    Desktop::letGo("ctrl+shift+k");
    waitForCard("You're all set", "onboarding-custom-passed");
    EXPECT_TRUE(Desktop::showsText(wizard, "Custom shortcut"));
    click(470, 408); // Launch Assistant

    ASSERT_TRUE(Desktop::hides(wizard));
    ASSERT_TRUE(Desktop::hasKeyboard(bar));
    // The wizard left the bar open. It is closed first, so that the bar's return can only come
    // from the new shortcut.
    Desktop::press("Escape");
    ASSERT_TRUE(Desktop::hides(bar));
    RunningApp::openBar("ctrl+shift+k");
    // Only the clicked app is in the list, so none was chosen beforehand.
    EXPECT_TRUE(RunningApp::stores("selected_apps", QJsonArray{"com.apple.finder"}));
    app.stop();
    app.start();
    RunningApp::openBar("ctrl+shift+k");
    // Looked at after the shortcut has been used, when the program is up; right after the start, a
    // missing wizard would prove nothing.
    EXPECT_FALSE(Desktop::findWindow(wizard)) << "the wizard was finished";
}

TEST_F(FirstRun, ClosingTheWizardEarlyBringsItBackNextTime) {
    app.start();
    ASSERT_TRUE(Desktop::hasKeyboard(wizard));
    Desktop::press("alt+F4");
    ASSERT_TRUE(Desktop::hides(wizard));
    // Closing early stores no mark and sends no row, so the next start is a first one again.
    EXPECT_TRUE(RunningApp::storedDefault("hasCompletedOnboarding").isUndefined());
    EXPECT_TRUE(backend.requests("/rest/v1/install_responses").isEmpty());
    app.stop();

    app.start();
    EXPECT_TRUE(Desktop::shows(wizard));
    EXPECT_TRUE(Desktop::showsText(wizard, "Setting up Velmora"));

    // The window has no title bar: its background moves it, and its own control closes it. The drag waits for the
    // machine's check to end, as a program busy with its results takes the press too late to hand the move over.
    ASSERT_TRUE(Desktop::showsText(wizard, "download a brain next"));
    const QRect before = Desktop::geometry(wizard);
    // A point near the top left corner, on the bare background and away from the close control.
    const QPoint grip = before.topLeft() + QPoint(60, 30);
    // The button goes down here and stays down over the moves that follow, each a run of its own,
    // until the mouseup.
    Desktop::run("xdotool", {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
    for (const int step : {10, 40, 80})
        Desktop::run("xdotool", {"mousemove", QString::number(grip.x() + step), QString::number(grip.y() + step / 2)});
    Desktop::run("xdotool", {"mouseup", "1"});
    // The desktop takes the move over once the pointer has gone a little way, so the window trails it by that much.
    const auto hasMoved = [&] {
        const QPoint moved = Desktop::geometry(wizard).topLeft() - before.topLeft();
        return moved.x() >= 20 && moved.y() >= 10;
    };
    EXPECT_TRUE(waitUntil(hasMoved)) << "from " << before.x() << "," << before.y() << " to "
                                     << Desktop::geometry(wizard).x() << "," << Desktop::geometry(wizard).y();
    // click asks for the window's place anew, so the point is right after the move as well.
    click(521, 19); // the close control
    ASSERT_TRUE(Desktop::hides(wizard));
    EXPECT_TRUE(RunningApp::storedDefault("hasCompletedOnboarding").isUndefined());
}
