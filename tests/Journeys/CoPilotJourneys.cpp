/*
 * Runs the real program on a virtual desktop and checks how it answers files that appear in a
 * project folder. The fixture turns the feature on and makes the folder before a test starts the
 * app. One test follows a whole round: files written, pill raised, plan accepted by key, files
 * moved, then put back by a click. The other measures processor time while the folder stays
 * unchanged.
 */
#include "Journeys/RunningApp.h"
#include "Journeys/Terminal.h"
#include "Support/Text.h"
#include "TestSupport/BrainStandIn.h"

#include <QFile>

namespace {

const QString& bar = RunningApp::bar;
const QString pill = "Velmora Co-Pilot";
const QString project = "Documents/VelmoraBusinessWebsite";

/// The xdotool keys of the accept key that the program says it took.
QString acceptKeys(const QString& log) {
    // Empty while the log holds no such line, which the test below waits on. As an example, "⌃⌥K"
    // becomes "ctrl+alt+K".
    QString said = Text::pattern(R"(offers with (\S+)\.)").match(log).captured(1);
    return said.replace("⌃", "ctrl+").replace("⌥", "alt+");
}

struct CoPilot : testing::Test {
    RunningApp app;

    CoPilot() {
        RunningApp::setDefault("velmora.copilot.enabled", true);
        QDir().mkpath(Sandbox::path(project));
    }

    static QString inProject(const QString& name) { return Sandbox::path(project + '/' + name); }
};

TEST_F(CoPilot, DroppedFilesRaiseThePillWithoutTakingTheKeyboardAndAcceptingMovesThemUndoably) {
    app.start();
    const Terminal terminal;
    Desktop::type("typing on ");
    for (const QString name : {"logo.png", "hero.jpg", "styles.css", "prices.csv"})
        Sandbox::write(inProject(name), "loose\n");

    ASSERT_TRUE(Desktop::shows(pill));
    Desktop::type("and on");
    EXPECT_TRUE(Desktop::hasKeyboard(Terminal::title));
    EXPECT_TRUE(Desktop::showsText(pill, "Organize 4 loose project files"));
    Desktop::screenshot("journey-copilot-pill", pill);

    // The log line may come later than the pill. The assertion ends the test before an empty key
    // would be sent.
    ASSERT_TRUE(waitUntil([this] { return !acceptKeys(app.log()).isEmpty(); }));
    Desktop::press(acceptKeys(app.log()));
    EXPECT_TRUE(
        waitUntil([] { return !QFile::exists(inProject("logo.png")) && !QFile::exists(inProject("prices.csv")); }));
    EXPECT_TRUE(Desktop::showsText(bar, "organized all loose files"));
    EXPECT_TRUE(Desktop::hides(pill));
    Desktop::screenshot("journey-copilot-organized", bar);

    // A fixed spot, 176 left of and 165 below the bar's top right corner, so a change to the bar's
    // layout means measuring it again.
    Desktop::click(Desktop::geometry(bar).topRight() + QPoint(-176, 165));
    EXPECT_TRUE(waitUntil([] {
        return std::ranges::all_of(QStringList{"logo.png", "hero.jpg", "styles.css", "prices.csv"},
                                   [](const QString& name) { return QFile::exists(inProject(name)); });
    }));
    EXPECT_TRUE(Desktop::showsText(bar, "Apply (4)")); // The plan again, which the reader sees better than its badge.
}

TEST_F(CoPilot, WatchingAQuietFolderCostsNoProcessorTime) {
    for (int folder = 0; folder < 40; ++folder)
        QDir().mkpath(inProject(QString("site/section%1/assets").arg(folder)));
    app.start();
    // Start-up work has to be over before the first reading, or it would count towards the three
    // ticks.
    ASSERT_TRUE(app.settles());
    const qint64 before = app.processorTicks();
    runEventLoop(60s);
    const qint64 after = app.processorTicks();
    ASSERT_GE(before, 0);
    // A tick is 10 ms: over a minute the watch, its twelve-second sampling and the idle app stay within three.
    EXPECT_LE(after - before, 3) << "ticks over a minute";
    std::cerr << "Processor time over a quiet minute: " << (after - before) * 10 << " ms\n";
}

} // namespace
