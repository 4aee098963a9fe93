#include "Platform/Audio/Pcm.h"
#include "Platform/Calendar/CalendarFiles.h"
#include "Support/Process.h"
#include "Support/StopScope.h"
#include "Tools/Apps/AppRig.h"

#include <QProcess>

namespace {

struct RealPeers : testing::Test {
    Defaults defaults;
    PermissionManager permissions{defaults, InstalledApps::shared()};
    MacAppControllerService controller{
        permissions, {ScriptEngine::shared(), RunningApps::shared(), Workspace::shared(), AppRig::onePhoto}};
    StopScope peers;

    QString say(const QString& request) {
        const AutomationCommand command = controller.detectCommand(request).value();
        permissions.forceEnableApp(permissions.find(command.appName).value());
        return await(controller.execute(command)).message;
    }

    static QString outputOf(const QString& program, const QStringList& arguments) {
        const auto ended =
            await(Process::run({.program = program, .arguments = arguments, .timeout = patience})).value();
        return ended.output + ended.errors;
    }
};

TEST_F(RealPeers, MpvIsPausedResumedAndSkipped) {
    const QByteArray silence = Pcm::wav({Samples(size_t{8000} * 120), 8000});
    Process::run({.program = "mpv",
                  .arguments = {"--no-video", "--ao=null", Sandbox::write("one.wav", silence),
                                Sandbox::write("two.wav", silence)},
                  .timeout = 120s},
                 peers.token());
    ASSERT_TRUE(waitUntil([&] { return say("what is playing on spotify") == "Spotify: one.wav (playing)."; }));
    EXPECT_EQ(say("pause music"), "Spotify: one.wav (paused).");
    EXPECT_EQ(say("resume music"), "Spotify: one.wav (playing).");
    EXPECT_THAT(say("next track"), HasText("Spotify: two.wav"));
}

TEST_F(RealPeers, KhalAndTodomanReadWhatWasAdded) {
    say("add event called Dentist; Zürich, 2nd floor");
    Sandbox::write(".config/khal/config", "[calendars]\n[[velmora]]\npath = " + CalendarFiles::eventsFolder().toUtf8());
    EXPECT_THAT(outputOf("khal", {"list", "today", "2d"}), HasText("Dentist; Zürich, 2nd floor"));

    say("remind me to buy bread");
    Sandbox::write(".config/todoman/config.py", "path = '" + CalendarFiles::remindersFolder().toUtf8() + "'");
    EXPECT_THAT(outputOf("todoman", {"list"}), HasText("buy bread"));
    EXPECT_EQ(say("show my reminders"), "Open Reminders: buy bread.");
    outputOf("todoman", {"done", "1"});
    EXPECT_EQ(say("show my reminders"), "Checked Reminders — your default list is clear!");
}

TEST_F(RealPeers, XtermIsOpenedInspectedAndClosed) {
    for (const QString name : {"XTerm", "Terminal"}) {
        EXPECT_EQ(say("open " + name), "Connected to " + name + " and brought it to the front.");
        ASSERT_TRUE(waitUntil([&] { return say("inspect " + name).contains("Open windows/context: "); }));
        EXPECT_THAT(say("inspect " + name), HasText("Running (PID "));
        EXPECT_EQ(say("quit " + name), "Closed " + name + ".");
        EXPECT_THAT(say("quit " + name), HasText("nothing to close"));
    }
}

TEST_F(RealPeers, ATimerEndsWithANotificationAndASound) {
    QProcess recorder;
    recorder.start("parec", {"--device=speaker.monitor", "--format=s16le", "--channels=1", "--latency-msec=50"});
    say("set a timer for one second");
    EXPECT_TRUE(
        waitUntil([&] { return Pcm::peak(Pcm::decode(recorder.read(recorder.bytesAvailable() & ~1))) > 0.05; }));
    recorder.kill();
    recorder.waitForFinished();
    outputOf("dunstctl", {"close-all"});
    EXPECT_THAT(outputOf("dunstctl", {"history"}), HasText("Your 1 second timer is up!"));
    EXPECT_EQ(controller.timers().count(), 0);
}

} // namespace
