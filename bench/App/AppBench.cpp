/*
 * Measures the real program from outside: how soon a window shows, what it costs when idle, and
 * how soon a spoken question is answered aloud. Start, memory and speech are set beside a floor,
 * which is a bare window or a plain sound player measured on the same desktop. Repeated runs
 * depend on a clean end: the window has to be gone, or the sound over, before the next clock
 * starts, or that clock would stop on what the last run left.
 */
#include "Bench.h"
#include "Journeys/RunningApp.h"
#include "Support/Text.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"
#include "Tools/Web/WebStandIns.h"

namespace {

// Has to match the title set in BareQuickWindow.cpp, since the window is found by it alone.
const QString bareWindow = "Bare Qt Quick window";
const QString wizard = "Welcome to Velmora";

/// From asking for the process to its window being on screen, the median of five starts.
double startToWindow(const std::function<void()>& start, const QString& title, const std::function<void()>& stop) {
    QList<double> times;
    for (int run = 0; run < Bench::runs(5); ++run) {
        QElapsedTimer clock;
        clock.start();
        start();
        EXPECT_TRUE(waitUntil([&] { return Desktop::findWindow(title).has_value(); }));
        // Read before `stop`, so that shutting down is not counted.
        times.push_back(Bench::elapsed(clock));
        stop();
        // The next run looks for the same title; a window still on screen would end its wait at
        // once.
        EXPECT_TRUE(Desktop::hides(title));
    }
    return Bench::median(times);
}

struct Bare {
    QProcess process;

    void start() { process.start(Sandbox::buildPath("benchmarks/BareQuickWindow")); }
    void stop() {
        // Waits for the end because one QProcess serves all the runs, and it cannot be started
        // again while it runs.
        process.terminate();
        EXPECT_TRUE(process.waitForFinished());
    }
};

/// A frame that the scene graph drew, as its timing log reports each.
qsizetype frames(const QString& log) {
    return log.count("frame rendered", Qt::CaseInsensitive);
}

TEST(App, StartToFirstWindow) {
    Bare bare;
    const double floor = startToWindow([&] { bare.start(); }, bareWindow, [&] { bare.stop(); });

    RunningApp app;
    const double first = startToWindow(
        [&] {
            RunningApp::setDefault("hasCompletedOnboarding", QJsonValue::Undefined);
            app.start();
        },
        wizard, [&] { app.stop(); });
    Bench::report({"Start to first window, the welcome", first, "ms", "within 2×", floor, "a bare Qt Quick window"});

    // The second round takes the path of a user who is past the welcome, so another window ends
    // the wait. The floor from above serves both rounds.
    RunningApp::setDefault("hasCompletedOnboarding", true);
    app.keepsSettingsWindow = true;
    const double again = startToWindow([&] { app.start(); }, RunningApp::settingsWindow, [&] { app.stop(); });
    Bench::report({"Start to first window, the settings of a returning user", again, "ms", "within 2×", floor,
                   "a bare Qt Quick window"});
}

TEST(App, IdleWithTheWindowsHidden) {
    // Set before the start, because Qt reads its logging rules as a process starts.
    const ScopedEnvironment frameLog("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop.debug=true");
    RunningApp app;
    app.start();
    RunningApp::openBar();
    Desktop::press("Escape");
    ASSERT_TRUE(Desktop::hides(RunningApp::bar));
    ASSERT_TRUE(app.settles());
    // Without this, a log that reports no frames at all would look like the goal of none being
    // met.
    ASSERT_GT(frames(app.log()), 0) << "the bar's frames are counted";

    const qsizetype framesBefore = frames(app.log());
    const qint64 ticksBefore = app.processorTicks();
    const auto idle = Bench::runsOnce() ? 1s : 60s;
    runEventLoop(idle);
    // Ticks over seconds is already a percentage of one core: 6 ticks in 60 s are 60 ms of 60,000,
    // or 0.1.
    const qint64 ticks = app.processorTicks() - ticksBefore;
    const qsizetype framesDrawn = frames(app.log()) - framesBefore;
    // A tick is 10 ms; a core has 100 of them in a second.
    Bench::report({.what = "Processor time over an idle minute, windows hidden",
                   .value = static_cast<double>(ticks) / static_cast<double>(idle.count()),
                   .unit = "% of a core",
                   .goal = "under 0.1%"});
    Bench::report({.what = "Frames drawn over that minute",
                   .value = static_cast<double>(framesDrawn),
                   .unit = "frames",
                   .goal = "none"});

    // Started only after the idle span, so that its start does not disturb the measured minute.
    // The program keeps running, hidden, until its own memory is read below.
    Bare bare;
    bare.start();
    ASSERT_TRUE(Desktop::shows(bareWindow));
    runEventLoop(2s);
    // Read while the window still runs: a QProcess that has ended has no process id to give.
    const double floor = RunningApp::privateMegabytes(bare.process.processId());
    bare.stop();
    Bench::report({"Private memory when idle, the recognizer not yet loaded", app.privateMegabytes(), "MB",
                   "under 100 MB", floor, "a bare Qt Quick window"});
}

TEST(App, ReleaseToFirstSound) {
    TestSettings settings;
    const WebStandIns web{settings};
    StandInServer brain;
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Take an umbrella."}));
    RunningApp::useBrain(brain);
    const QString speech = Sounds::speechFile("what is the weather in london today", "slt");
    RunningApp app;
    app.start();
    ASSERT_TRUE(RunningApp::stores("com.velmora.VelmoraBot.vault." + KeychainItem::routerKey, QJsonValue::Undefined));

    // The floor: a sound played straight to the speaker, heard where the program's voice is heard.
    QList<double> floors;
    for (int run = 0; run < Bench::runs(3); ++run) {
        DesktopSound::SpeakerRecording speaker;
        QElapsedTimer clock;
        // Started before the player, so the floor includes starting paplay.
        clock.start();
        QProcess player;
        player.start("paplay", {"--device=speaker", "--latency-msec=20", speech});
        EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
        floors.push_back(Bench::elapsed(clock));
        // Lets the phrase play out, or its rest would be heard by the next recording.
        player.waitForFinished();
    }

    QList<double> times;
    for (int run = 0; run < Bench::runs(3); ++run) {
        RunningApp::holdAndSay(speech);
        DesktopSound::SpeakerRecording speaker;
        // Silence while the key is still held shows that the sound heard later follows the
        // release.
        ASSERT_FALSE(speaker.hasSound());
        QElapsedTimer clock;
        clock.start();
        Desktop::letGo("alt+z");
        EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
        times.push_back(Bench::elapsed(clock));
        // Shows that the words were recognized and sent, and that the sound did not come from a
        // turn without them.
        EXPECT_THAT(brain.requests().last().body.toLower(), HasText("london today"));
        Desktop::press("Escape");
        ASSERT_TRUE(Desktop::hides(RunningApp::bar));
        ASSERT_TRUE(waitUntil([&] { return !DesktopSound::isMicrophoneOpen(); }));
    }
    Bench::report({"Key release to first sound, a brain that answers at once", Bench::median(times), "ms",
                   "under 350 ms", Bench::median(floors), "paplay --latency-msec=20"});
}

} // namespace
