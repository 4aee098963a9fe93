/*
 * Runs the co-pilot service on a sandbox folder with real files and checks the whole path: a loose
 * file appears, an offer is shown, accepting it moves the files, and the organizer logs the run
 * and can undo it. Windows and the global shortcut are fakes, and the delays are cut to
 * milliseconds. The rig records each change of the offer, each finished run and each presentation.
 * Many checks depend on waits being longer or shorter than the delays set in make().
 */
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Input/FakeShortcut.h"
#include "Platform/Windows/DesktopWindows.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "Tools/Files/FileOrganizerService.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {

// Reports one fixed active window, and does nothing but succeed when asked to activate or close
// one.
struct ActiveWindow : DesktopWindows {
    QList<DesktopWindow> windows{{.id = 1, .className = "Firefox", .isActive = true}};

    Result<QList<DesktopWindow>> list() const override { return windows; }
    Result<> activate(quint32) const override { return {}; }
    Result<> close(quint32) const override { return {}; }
};

/// One of our own windows, which counts the keys that reach it.
struct OwnWindow : QWindow {
    int keys = 0;
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Holds what the service works with, declared ahead of it so that these objects outlive it. A test
// starts the service with make() or watching(), puts files in with drop(), and reads the recorded
// signals.
struct CoPilotRig : testing::Test, TestSettings {
    TrainingEvaluationLogger logger{defaults};
    FileOrganizerService organizer{settings, defaults, logger};
    ActiveWindow windows;
    QByteArrayList takenKeys;         ///< By other applications.
    // Does not own the object: the service does, through the pointer handed to it, so this is good
    // only while that service keeps it.
    FakeShortcut* shortcut = nullptr; ///< The service's.
    QString folder = Sandbox::path("Documents/VelmoraBusinessWebsite");
    std::optional<AlwaysOnCoPilotService> coPilot;
    QStringList messages;
    QList<OrganizedFiles> accepted;
    int presentations = 0;

    CoPilotRig() { QDir().mkpath(folder); }

    // Replaces any earlier service, which leaves references from a previous call dangling. The
    // pacing is the pause between moved files: 1 ms finishes a run quickly, a long one leaves time
    // to interrupt it.
    AlwaysOnCoPilotService& make(std::chrono::milliseconds pacing = 1ms) {
        coPilot.emplace(AlwaysOnCoPilotService::Collaborators{
            .settings = settings,
            .organizer = organizer,
            .windows = windows,
            .watchedDirectory = folder,
            .acceptShortcut =
                [this] {
                    shortcut = new FakeShortcut;
                    shortcut->taken = takenKeys;
                    return std::unique_ptr<GlobalShortcut>(shortcut);
                },
            .latency = 20ms,
            .quietPeriod = 400ms,
            .pacing = pacing,
            .sampling = 300ms,
        });
        // An offer that goes away is recorded as an empty string, so messages also shows when the
        // pill closed.
        QObject::connect(&*coPilot, &AlwaysOnCoPilotService::currentSuggestionChanged, &*coPilot, [this] {
            messages.append(coPilot->currentSuggestion() ? coPilot->currentSuggestion()->message : QString());
        });
        QObject::connect(&*coPilot, &AlwaysOnCoPilotService::suggestionAccepted, &*coPilot,
                         [this](const WhisperSuggestion&, OrganizedFiles files) { accepted.append(files); });
        QObject::connect(&*coPilot, &AlwaysOnCoPilotService::presented, &*coPilot, [this] { ++presentations; });
        return *coPilot;
    }

    AlwaysOnCoPilotService& watching(std::chrono::milliseconds pacing = 1ms) {
        // Must come before the start, because without this setting the service does not watch.
        settings.setCoPilotEnabled(true);
        make(pacing).startIfAuthorized();
        return *coPilot;
    }

    void drop(const QStringList& names) const {
        for (const QString& name : names)
            Sandbox::write(folder + '/' + name, "loose\n");
    }

    bool isLoose(const QString& name) const { return QFileInfo::exists(folder + '/' + name); }
};

TEST_F(CoPilotRig, LooseFilesOfTheWatchedTypesBringOneOfferAtATime) {
    auto& coPilot = watching();
    QDir().mkpath(folder + "/images");
    // A type that is not watched and a hidden file. Neither these nor the subfolder may bring an
    // offer.
    drop({"notes.md", ".hidden.png"});
    // Ten times the latency of 20 ms, so an offer would have shown by now.
    runEventLoop(200ms);
    EXPECT_EQ(presentations, 0);

    // The capitals check that the file type is recognized whatever its case.
    drop({"logo.PNG"});
    ASSERT_TRUE(waitUntil([&] { return coPilot.isWhisperVisible(); }));
    EXPECT_EQ(coPilot.currentSuggestion()->message, "Organize 1 loose project files into clean folders?");
    EXPECT_EQ(coPilot.currentSuggestion()->targetDirectory, QUrl::fromLocalFile(folder));

    // Shown: the offer stays as it was. Closed: quiet for a while, then the next change may offer again.
    const QUuid shown = coPilot.currentSuggestion()->id;
    drop({"hero.jpg"});
    runEventLoop(150ms);
    EXPECT_EQ(coPilot.currentSuggestion()->id, shown);
    coPilot.dismissWhisper();
    // Falls within the 400 ms of quiet after the close, so it brings no offer of its own.
    drop({"extra.css"});
    runEventLoop(150ms);
    EXPECT_EQ(presentations, 1);
    // Together with the 150 ms before, this outlasts the quiet period.
    runEventLoop(400ms);
    drop({"late.svg"});
    ASSERT_TRUE(waitUntil([&] { return coPilot.isWhisperVisible(); }));
    // logo.PNG, hero.jpg, extra.css and late.svg: files that came during the quiet period are
    // counted by the next offer.
    EXPECT_EQ(coPilot.currentSuggestion()->message, "Organize 4 loose project files into clean folders?");

    // Longer than the 300 ms sampling interval, so the active window has been looked at.
    runEventLoop(400ms);
    EXPECT_EQ(coPilot.activeWindowSummary(), "Firefox · Active Workspace");
}

TEST_F(CoPilotRig, TheWatchFollowsTheSettingsAndThePauseSurvives) {
    auto& coPilot = make();
    int reports = 0;
    QObject::connect(&coPilot, &AlwaysOnCoPilotService::watchingStateChanged, &coPilot, [&] { ++reports; });
    coPilot.startIfAuthorized();
    EXPECT_FALSE(coPilot.isMonitoring());
    // Starting reports the state once even though watching stays off.
    EXPECT_EQ(reports, 1);

    // The pause is set first, so that enabling alone must not start the watch.
    settings.setCoPilotPaused(true);
    settings.setCoPilotEnabled(true);
    EXPECT_FALSE(coPilot.isMonitoring());
    coPilot.togglePauseWatching();
    EXPECT_TRUE(coPilot.isMonitoring());
    // Resuming is written to the settings too, so it also holds after a restart.
    EXPECT_FALSE(defaults.value("velmora.copilot.paused").toBool());

    coPilot.triggerDemoSuggestion();
    // The test has dropped no file, yet the demo offer speaks of one.
    EXPECT_EQ(coPilot.currentSuggestion()->message, "Organize 1 loose project files into clean folders?");
    coPilot.togglePauseWatching();
    EXPECT_FALSE(coPilot.isWhisperVisible());
    EXPECT_FALSE(coPilot.isMonitoring());
    settings.setCoPilotPaused(false);
    EXPECT_TRUE(coPilot.isMonitoring());
    EXPECT_FALSE(coPilot.isWhisperVisible()); // Resuming brings no pill back.
    settings.setCoPilotEnabled(false);
    EXPECT_FALSE(coPilot.isMonitoring());
}

TEST_F(CoPilotRig, AcceptingMovesTheFilesOneByOneLogsThemAndLeavesThemToUndo) {
    drop({"logo.png", "prices.csv", "styles.css"});
    auto& coPilot = make();
    coPilot.triggerDemoSuggestion();
    coPilot.acceptCurrentWhisper();
    coPilot.acceptCurrentWhisper(); // Ignored while the first runs.
    ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    EXPECT_FALSE(isLoose("logo.png") || isLoose("prices.csv") || isLoose("styles.css"));

    // The message counts down before each move: 3 of 3, 2 of 3, 1 of 3.
    const auto counted = messages.filter("Organizing ");
    ASSERT_EQ(counted.size(), 3);
    EXPECT_TRUE(counted[0].startsWith("Organizing 3 of 3 files into /"));
    EXPECT_TRUE(counted[2].startsWith("Organizing 1 of 3 files into /"));
    EXPECT_EQ(messages.last(), "Done! Organized 3 files (0 remaining)");
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(accepted[0].moved, 3);
    EXPECT_EQ(coPilot.liveRemainingCount(), 0);

    const auto& run = organizer.activityLog().value(0);
    EXPECT_EQ(run.mode, "organize_all_files");
    EXPECT_EQ(run.filesCount, 3);
    EXPECT_EQ(run.summary, "Organized 3 files into 3 clean folders (0 loose files remaining).");
    EXPECT_TRUE(
        std::ranges::all_of(run.items, [](const TrackedFileItem& item) { return item.statusLabel == "Organized"; }));
    EXPECT_TRUE(waitUntil([&] { return !coPilot.isWhisperVisible(); })); // Shortly after the outcome.

    // A single undo takes back the whole run, not just the last file.
    await(organizer.undoLastMove(std::nullopt));
    EXPECT_TRUE(isLoose("logo.png") && isLoose("prices.csv") && isLoose("styles.css"));
}

TEST_F(CoPilotRig, ClosingOrPausingInMidRunKeepsWhatMovedCountsItAndUndoesExactlyThat) {
    for (const bool pauses : {false, true}) {
        drop({"a.png", "b.png", "c.png", "d.png", "e.png"});
        // An entry left from the first round would end the wait below at once.
        accepted.clear();
        auto& coPilot = watching(150ms);
        coPilot.triggerDemoSuggestion();
        coPilot.acceptCurrentWhisper();
        // At this point one file has moved and four are left, and the 150 ms pacing gives time to
        // step in before the run ends.
        ASSERT_TRUE(waitUntil([&] { return coPilot.liveRemainingCount() == 4 && !isLoose("a.png"); }));
        pauses ? coPilot.togglePauseWatching() : coPilot.dismissWhisper();
        EXPECT_FALSE(coPilot.isWhisperVisible());
        ASSERT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
        // Two pacing steps, in which a run that had not stopped would move more files and upset
        // the counts below.
        runEventLoop(300ms);

        const qsizetype moved = accepted[0].moved;
        // The exact number depends on timing, so the checks only need to agree. With 2 moved, 3
        // remain in the report and in the folder, and the log and the undo list hold 2.
        EXPECT_GE(moved, 1);
        EXPECT_LT(moved, 5);
        EXPECT_EQ(accepted[0].remaining, 5 - moved);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5 - moved);
        EXPECT_EQ(organizer.activityLog().value(0).filesCount, moved);
        EXPECT_EQ(organizer.lastAppliedOperations().size(), moved);

        await(organizer.undoLastMove(std::nullopt));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 5) << (pauses ? "paused" : "closed");
        settings.setCoPilotPaused(false);
    }
}

TEST_F(CoPilotRig, TheAcceptKeyIsTheFirstFreeOneAndEscapeClosesThePillOnlyInOurWindows) {
    // The first choice is taken, so the service must move on to Return and show that in its label.
    takenKeys = {"Tab"};
    auto& coPilot = make();
    drop({"logo.png"});
    coPilot.triggerDemoSuggestion();
    ASSERT_TRUE(waitUntil([&] { return coPilot.acceptKeyLabel() == "⌥Return"; }));
    EXPECT_EQ(shortcut->grabbed, "Return");

    OwnWindow window;
    // Only Escape is caught. Another key has to reach the window and leave the pill open.
    QKeyEvent shiftTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window, &shiftTab);
    EXPECT_TRUE(coPilot.isWhisperVisible());
    EXPECT_EQ(window.keys, 1);
    // Escape closes the pill even with Shift held.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&window, &escape);
    EXPECT_FALSE(coPilot.isWhisperVisible());
    EXPECT_TRUE(shortcut->grabbed.isEmpty()); // Given back with the pill.

    // Escape reaches others again, and the global key works while the pill shows.
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &again);
    // Shift+Tab and this second Escape. The Escape that closed the pill was swallowed and never
    // reached the window.
    EXPECT_EQ(window.keys, 2);
    // Lets the 400 ms of quiet after the close run out before the next offer.
    runEventLoop(500ms);
    coPilot.triggerDemoSuggestion();
    ASSERT_TRUE(waitUntil([&] { return !shortcut->grabbed.isEmpty(); }));
    // Plays the key press that the desktop would report, which has to accept the offer as a click
    // would.
    Q_EMIT shortcut->pressed();
    EXPECT_TRUE(waitUntil([&] { return !accepted.isEmpty(); }));
    EXPECT_FALSE(isLoose("logo.png"));
}

} // namespace
