/*
 * Checks the data page from both ends, the model's texts and the rendered window, over a rig whose
 * services start empty. Tests click in the view or record through the services, then read the
 * model at once but wait for changed texts in the view. One test saves pictures for people instead
 * of comparing, and the last puts a second model into the page.
 */
#include "UI/Data/DataPageRig.h"

#include <QSignalSpy>

namespace {

struct DataPage : testing::Test, DataPageRig {
    // Appearance is shared, so this reaches each view the test shows later.
    DataPage() { Appearance::shared().forceReducedMotion(true); }
};

// Keeps the order of the list and leaves out the brain in use, since only the others offer a
// button to switch to them.
QStringList namesOfButtonsToUse(const QVariantList& brains) {
    QStringList names;
    for (const QVariant& brain : brains) {
        if (!brain.toMap()["isSelected"].toBool())
            names.append(brain.toMap()["name"].toString());
    }
    return names;
}

TEST_F(DataPage, ListsEveryBrainAndSwitchesThroughTheBrainManager) {
    EXPECT_EQ(page.selectedBrain(), "Velmora Nimbel · " + BrainCatalog::spec(BrainTier::nimbel).qualifier);
    EXPECT_EQ(namesOfButtonsToUse(page.brains()),
              QStringList({"Velmora Tovan", "Velmora Orvenn", "Velmora Skerra", "Velmora Quillo"}));
    const auto view = show({780, 1600});
    EXPECT_EQ(view.visibleText().count("SELECTED"), 1);
    EXPECT_THAT(view.visibleText(), HasText("v1.0.0"));

    // The number in the button's name is the place in the brain list: 0 is Nimbel, 1 Tovan and 4
    // Quillo.
    view.click("use-model-1");
    EXPECT_EQ(settings.selectedBrain(), BrainTier::tovan);
    // The brain given up gains a button and the one now in use loses its own.
    EXPECT_TRUE(waitUntil([&] { return view.find("use-model-0") != nullptr && !view.find("use-model-1"); }));

    view.click("use-model-4"); // Quillo has no key here, so the brain manager keeps Tovan.
    EXPECT_EQ(settings.selectedBrain(), BrainTier::tovan);
}

TEST_F(DataPage, NamesTheBrainThatSuitsTheMemory) {
    for (const auto& [gigabytes, suits] : {std::pair{"16", "Velmora Tovan"}, {"8", "Velmora Nimbel"}}) {
        // Makes the result independent of the machine that runs the test. The page was built
        // before the variable was set, so memory() has to look it up when asked.
        const ScopedEnvironment memory("VELMORA_SIM_RAM_GB", gigabytes);
        EXPECT_EQ(page.memory(), QString("%1 GB Unified RAM · Recommended: %2").arg(gigabytes, suits));
    }
}

TEST_F(DataPage, CountsCoreAppsNotesAndWaitingRecords) {
    const auto view = show({780, 1600});
    EXPECT_THAT(view.visibleText(), HasText("0 of 9 Mac apps enabled"));
    EXPECT_THAT(view.visibleText(), HasText("0 Markdown note(s) in ~/Documents/VelmoraCallNotes"));
    EXPECT_THAT(view.visibleText(), HasText("No setup records waiting"));

    // None of these three is a note for the page: one is hidden, one has another extension and one
    // lies in a subfolder. fill() adds two that are, so five files give a count of 2.
    std::ignore = Sandbox::write("Documents/VelmoraCallNotes/.hidden.md", "");
    std::ignore = Sandbox::write("Documents/VelmoraCallNotes/c.pdf", "");
    std::ignore = Sandbox::write("Documents/VelmoraCallNotes/Old/d.md", "");
    fill();
    EXPECT_EQ(page.appAccess(), "2 of 9 Mac apps enabled"); // Four are allowed, two of them core apps.
    EXPECT_EQ(page.callNotes(), "2 Markdown note(s) in ~/Documents/VelmoraCallNotes");
    EXPECT_EQ(page.setupRecords(), "2 record(s) queued offline");
}

TEST_F(DataPage, OpensTheNotesFolderAndAsksForThePermissionsSection) {
    // Attached before the click, because a spy records only the signals sent after it exists. The
    // first argument of the signal is the section's name.
    QSignalSpy navigation(&page, &DataDashboardModel::navigateTo);
    const auto view = show({780, 1600});
    view.click("manage-apps-button");
    ASSERT_EQ(navigation.size(), 1);
    EXPECT_EQ(navigation[0][0], "App Permissions");

    view.click("reveal-call-notes-button");
    ASSERT_TRUE(waitUntil([&] { return workspace.opened.size() == 1; }));
    EXPECT_EQ(workspace.opened[0], QUrl::fromLocalFile(Sandbox::path("Documents/VelmoraCallNotes")));
    // Nothing in the test itself made this folder, so it must come from the page.
    EXPECT_TRUE(QFileInfo(Sandbox::path("Documents/VelmoraCallNotes")).isDir());

    workspace.outcome = fail("No file manager");
    view.click("reveal-call-notes-button");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Couldn't open the folder: No file manager"); }));
}

TEST_F(DataPage, ListsScorecardsWithADashForWhatWasNotTried) {
    const auto view = show({780, 1600});
    EXPECT_THAT(view.visibleText(), HasText("No evaluation tasks recorded yet."));
    // Three valid calls out of four make 75%. No sort was recorded, so that figure is a dash.
    logger.recordToolCallEvaluation(BrainTier::nimbel, "a", "{}", true);
    logger.recordToolCallEvaluation(BrainTier::nimbel, "b", "{}", true);
    logger.recordToolCallEvaluation(BrainTier::nimbel, "c", "{}", true);
    logger.recordToolCallEvaluation(BrainTier::nimbel, "d", "{", false);
    logger.recordFirstTokenLatency(BrainTier::nimbel, 300);
    // A failed try is still a task, so Orvenn shows 1. The latency above is none: Nimbel stays at
    // 4 after four calls and a latency.
    logger.recordMacControlAttempt(BrainTier::orvenn, false);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Tool-Call JSON: 75% · Folder Sort: —"); }));
    EXPECT_THAT(view.visibleText(), HasText("Velmora Nimbel (v1.0.0)"));
    EXPECT_THAT(view.visibleText(), HasText("TTFT 300 ms · 4 tasks"));
    EXPECT_THAT(view.visibleText(), HasText("Tool-Call JSON: — · Folder Sort: —"));
    EXPECT_THAT(view.visibleText(), HasText("TTFT — ms · 1 tasks"));
    // Nothing sorted must not pass for everything sorted well.
    EXPECT_FALSE(view.visibleText().contains("Folder Sort: 100%"));
}

/// For people to look at: both appearances, the smallest and the usual window, an empty and a full page, scrolled
/// from top to bottom.
TEST_F(DataPage, Pictures) {
    const auto picture = [this](const QString& name, QSize size) {
        auto view = show(size);
        // Hides the rig's model of the same name; this one is the scrolling item in the window.
        auto* page = qobject_cast<QQuickItem*>(view.find("data-dashboard"));
        // A failure leaves only the lambda, so the remaining pictures are still tried.
        ASSERT_NE(page, nullptr);
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
            Appearance::shared().forceScheme(scheme);
            const qreal bottom = page->property("contentHeight").toReal() - page->height();
            // Steps are nine tenths of the page's height, so neighbouring pictures overlap, and
            // the minimum stops the last at the bottom. With 1500 of content on a page 700 high,
            // bottom is 800: parts 0, 1 and 2 show 0, 630 and 800, and part 3 ends the loop as
            // 1890 is not below 1430.
            for (int part = 0; part * page->height() * 0.9 < bottom + page->height() * 0.9; ++part) {
                page->setProperty("contentY", std::min(bottom, part * page->height() * 0.9));
                view.savePicture(QString("data_page_%1_%2x%3_%4_%5")
                                     .arg(name)
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(suffix)
                                     .arg(part));
            }
        }
        // Releases the shared appearance, or later views would stay dark.
        Appearance::shared().forceScheme(std::nullopt);
    };
    // Has to come before fill(), whose records stay in the services for the rest of the test.
    for (const QSize size : {QSize(700, 620), QSize(780, 700)})
        picture("empty", size);
    fill();
    for (const QSize size : {QSize(700, 620), QSize(780, 700)})
        picture("full", size);
}

} // namespace

namespace {

/// The permissions page's table of apps comes from elsewhere; any view with a model and a disclosure stands in for it.
TEST_F(DataPage, EmbedsTheAppsTableAndKeepsWhetherItIsOpen) {
    auto stranger = std::make_unique<OrganizerTrackerModel>(organizer, workspace);
    page.embedAppsHub("Data/AutonomousFileOrganizerTrackerView", std::move(stranger));
    const auto view = show({780, 2400});
    // The button appears once in the page's own tracker and once in the embedded one.
    EXPECT_EQ(view.visibleText().count("Run Smart Organizer on Downloads"), 2);
    EXPECT_THAT(view.visibleText(), HasText("Universal Mac App Connections & Searchable App Table"));

    view.root().findChild<QObject*>("data-dashboard")->setProperty("isUniversalAppsHubExpanded", false);
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().count("Run Smart Organizer on Downloads") == 1; }));
}

} // namespace
