/*
 * Tests the tracker of organizer runs, taken from the data page's model and shown alone in a
 * window. Runs reach the tracker through the organizer's activity log, and the tracker offers them
 * as maps that the tests read. Clicks in the view lead back to the organizer or to the recording
 * workspace, where their effect is checked. One test has the organizer move files in the sandbox
 * and put them back.
 */
#include "UI/Data/DataPageRig.h"

namespace {

struct OrganizerTracker : testing::Test, DataPageRig {
    // Base classes are built before members, so the page is ready when this reference is taken.
    OrganizerTrackerModel& tracker = *page.tracker();

    OrganizerTracker() { Appearance::shared().forceReducedMotion(true); }

    ViewHarness showTracker() {
        return ViewHarness::fromSource(R"(import QtQuick
                                          import QtQuick.Layouts
                                          import Velmora.Data
                                          import Velmora.Design
                                          Window {
                                              id: window
                                              required property OrganizerTrackerModel tracker
                                              width: 760; height: 900; color: DS.Color.window
                                              ColumnLayout {
                                                  width: parent.width
                                                  AutonomousFileOrganizerTrackerView {
                                                      model: window.tracker
                                                      isExpanded: true
                                                  }
                                              }
                                          })",
                                       {{"tracker", QVariant::fromValue(&tracker)}});
    }

    // Gives one flag for each run, in the order of tracker.runs().
    QList<bool> expansion() const {
        QList<bool> open;
        for (const QVariant& run : tracker.runs())
            open.append(run.toMap()["isExpanded"].toBool());
        return open;
    }
};

TEST_F(OrganizerTracker, CountsOnlyFilesThatRunsPutInPlace) {
    const auto view = showTracker();
    EXPECT_THAT(view.visibleText(), HasText("0 FILES ORGANIZED"));
    EXPECT_THAT(view.visibleText(), HasText("0 organization run(s) · 0 total files tracked"));
    EXPECT_THAT(view.visibleText(), HasText("No files organized yet."));
    EXPECT_FALSE(view.find("tracker-clear-history"));

    // A preview is a run that moved nothing, hence the 0 files.
    organizer.recordActivityRun(run("Previewed 4 files", 0, "organize_all_files"));
    fill();
    EXPECT_EQ(tracker.filesOrganized(), 7); // 5 and 2 moved; the undo of 3 and the preview add nothing.
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("7 FILES ORGANIZED"); }));
    // The number of runs does take in the preview and the undo: 1 + 3 = 4.
    EXPECT_THAT(view.visibleText(), HasText("4 organization run(s) · 7 total files tracked"));
    // This is the fixed 14:07 that run() puts into its records, shown on a twelve-hour clock.
    EXPECT_THAT(view.visibleText(), HasText(Sandbox::path("Downloads") + " · Mar 5, 2:07 PM"));

    view.click("tracker-clear-history");
    EXPECT_TRUE(organizer.activityLog().isEmpty());
    // Clearing must remove the stored log as well as the list in memory, or a new service over
    // these defaults could find the old runs again.
    EXPECT_FALSE(defaults.contains("velmora.fileOrganizer.activityLog.v1"));
    EXPECT_TRUE(waitUntil([&] { return !view.find("tracker-clear-history"); }));
}

TEST_F(OrganizerTracker, KeepsTheNewestRunOpen) {
    fill();
    // Without any request, just the run at the front is open.
    EXPECT_EQ(expansion(), QList<bool>({true, false, false}));
    const QString second = tracker.runs()[1].toMap()["id"].toString();
    const QString third = tracker.runs()[2].toMap()["id"].toString();
    tracker.setRunExpanded(second, true);
    tracker.setRunExpanded(third, true);
    // Closing the front run has no effect: it still reads as open below, while the other two keep
    // what they were given.
    tracker.setRunExpanded(tracker.runs()[0].toMap()["id"].toString(), false);
    EXPECT_EQ(expansion(), QList<bool>({true, true, true}));

    const auto view = showTracker();
    tracker.setRunExpanded(third, false);
    // Each of the three runs lists one report-0 while open, so closing one leaves two.
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().count("report-0") == 2; }, 2s))
        << view.visibleText().toStdString();
}

TEST_F(OrganizerTracker, RevealsAFileOrElseItsRunsFolder) {
    organizer.recordActivityRun(run("Organized 1 file", 1, "organize_all_files"));
    const QVariantList items = tracker.itemsOf(tracker.runs()[0].toMap()["id"].toString());
    ASSERT_EQ(items.size(), 1);
    const QVariantMap item = items[0].toMap();
    // The file is report-0, whose record has an empty extension; the tracker gives txt in its
    // place.
    EXPECT_EQ(item["extension"], "txt");
    const auto view = showTracker();

    // Nothing lies at the item's destination yet, so the click opens the folder the run worked on.
    view.click("run-reveal-file");
    ASSERT_TRUE(waitUntil([&] { return workspace.opened.size() == 1; }));
    EXPECT_EQ(workspace.opened[0], QUrl::fromLocalFile(Sandbox::path("Downloads")));

    // With the file in place the same button reveals it. The workspace keeps revealed and opened
    // apart, which lets the test tell the two outcomes from each other.
    std::ignore = Sandbox::write(item["destinationPath"].toString(), "moved here");
    view.click("run-reveal-file");
    ASSERT_TRUE(waitUntil([&] { return workspace.revealed.size() == 1; }));
    EXPECT_EQ(workspace.revealed[0], item["destinationPath"]);

    // From here on the workspace reports a failure, and its reason has to reach the user.
    workspace.outcome = fail("No file manager");
    view.click("run-open-folder");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("No file manager"); }));
}

TEST_F(OrganizerTracker, OrganizesDownloadsAndUndoesWithoutLoggingTheUndo) {
    // No question may stand between the click and the move, as nobody here would answer it.
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    std::ignore = Sandbox::write("Downloads/invoice.pdf", "%PDF");
    std::ignore = Sandbox::write("Downloads/holiday.jpg", "JPEG");
    const auto view = showTracker();
    view.click("tracker-organize-downloads");
    ASSERT_TRUE(waitUntil([&] { return organizer.activityLog().size() == 1; }));
    EXPECT_EQ(tracker.filesOrganized(), 2);
    EXPECT_FALSE(QFile::exists(Sandbox::path("Downloads/invoice.pdf")));

    view.click("tracker-undo-last-move");
    // The files come back some time after the click, so the log is compared only once the invoice
    // is there again.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(Sandbox::path("Downloads/invoice.pdf")); }));
    // An undo logged as a run of its own, like the one in fill(), would make this 2.
    EXPECT_EQ(organizer.activityLog().size(), 1);
}

} // namespace
