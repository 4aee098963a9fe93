/*
 * Shows the cards for file results one at a time and clicks through them, with real files in the
 * sandbox. A result gets into the AppState either by a call on the route or straight from the
 * test; a model made over that state then feeds the card. The checks look at the card's text, at
 * the files on disk and at what the workspace recorded as opened or revealed. Work on files ends
 * some time after the click, so the tests wait for its outcome to show.
 */
#include "Pipeline/Routes/FileOrganizerRoute.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Files/OrganizerRig.h"
#include "Tools/Files/PhotoSearcherService.h"
#include "UI/Cards/ArchitectureInspectorModel.h"
#include "UI/Cards/DocumentListModel.h"
#include "UI/Cards/FileOrganizationModel.h"
#include "UI/Cards/PhotoGridModel.h"

#include <QTest>

using testing::ElementsAre;
using enum FileOrganizerMode;

namespace {

// The rig is a base class, so its defaults and organizer are built before the state and the route
// that take them.
struct FileCards : testing::Test, OrganizerRig {
    // The view gets only a pointer to the model, so a test declares the model first and lets it
    // outlive the view.
    static ViewHarness show(const QString& view, QObject* model) {
        return ViewHarness("Cards/" + view, {{"model", QVariant::fromValue(model)}, {"width", 648}});
    }

    static bool comesToShow(const ViewHarness& view, const QString& text) {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    AppState state{defaults};
    FileOrganizerRoute route{organizer, state};
    RecordingWorkspace workspace;
};

} // namespace

TEST_F(FileCards, ThePlanIsAppliedAndUndoneByClick) {
    // Seven files make seven moves, hence "Apply (7)". The card names five of them and sums up the
    // rest: 7 - 5 = 2 more files.
    for (const char* name : {"a.csv", "b.zip", "c.py", "d.mp3", "e", "f.md", "g.md"})
        Sandbox::write(QString("Downloads/") + name, "text");
    call("~/Downloads", organizeAllFiles);
    FileOrganizationModel model(state, organizer);
    const auto view = show("FileOrganizationTreeCard", &model);
    EXPECT_THAT(view.visibleText(),
                testing::AllOf(HasText("Apply (7)"), HasText("+ 2 more files…"), HasText("2 Docs -> ")));

    // The file goes missing after the plan was made and before it is applied. That one move must
    // fail and be named, while the others are still carried out, as a.csv shows, and can be
    // undone.
    QFile::remove(Sandbox::path("Downloads/b.zip"));
    view.click("file-organization-apply");
    ASSERT_TRUE(comesToShow(view, "Could not move 1 file (b.zip"));
    EXPECT_FALSE(view.find("file-organization-apply"));
    EXPECT_FALSE(existsInHome("Downloads/a.csv"));
    view.savePicture("file-organization");

    view.click("file-organization-undo");
    // After the undo the card is back at its preview, with the files in their old places.
    ASSERT_TRUE(comesToShow(view, "PREVIEW"));
    EXPECT_FALSE(view.find("file-organization-undo"));
    EXPECT_TRUE(existsInHome("Downloads/a.csv"));
}

TEST_F(FileCards, APlanWithoutMovesIsCleanWhateverElseItHolds) {
    // This preview has files before and a group after, but no moves. The card must go by the
    // moves: it says "Clean" and leaves out the "BEFORE" part, yet still offers the undo, because
    // canUndo is set.
    state.setFileOrganizationPreview(OrganizationPreview{
        .targetDirectory = SampleFiles::url("Downloads"),
        .hasBeenApplied = true,
        .canUndo = true,
        .beforeFiles = {"a.pdf", "b.png"},
        .afterGroups = {{"/Documents", "PDFs", "pdf", 14, {}}},
        .summaryText = "Organized 14 files into 1 clean folders.",
    });
    FileOrganizationModel model(state, organizer);
    const auto view = show("FileOrganizationTreeCard", &model);
    EXPECT_THAT(view.visibleText(), testing::AllOf(HasText("Clean"), HasText("Undo Last Move"),
                                                   HasText("Organized 14 files"), testing::Not(HasText("BEFORE"))));
}

TEST_F(FileCards, TheScaffoldKeepsItsButtonUntilItIsOnDisk) {
    // A plain file takes the name that the scaffold's folder needs, so the folder cannot be
    // created until the file is removed.
    const QString obstacle = Sandbox::write("Site", "a file where the folder should be");
    call("~/Site", businessWebsiteScaffold);
    ArchitectureInspectorModel model(state, organizer, workspace);
    const auto view = show("ArchitectureInspectorCard", &model);
    view.click("scaffold-apply");
    ASSERT_TRUE(comesToShow(view, "Could not create"));
    view.savePicture("scaffold-failed");

    QFile::remove(obstacle);
    // The same button serves for the second try, so a failure must leave it in place. It goes only
    // once the scaffold has been written.
    view.click("scaffold-apply");
    ASSERT_TRUE(waitUntil([&] { return !view.find("scaffold-apply"); }));
    // Four clicks, but only three things opened: the click on the folder opens nothing by itself.
    // It comes first, and the last two clicks then open the pages folder and the index.html in it.
    for (const char* button : {"folder-pages", "roadmap", "open-folder", "inspect"})
        view.click(QString("scaffold-") + button);
    EXPECT_THAT(workspace.opened,
                ElementsAre(SampleFiles::url("Site/FOLDER_ROADMAP.md"), SampleFiles::url("Site/pages"),
                            SampleFiles::url("Site/pages/index.html")));
}

TEST_F(FileCards, ADocumentIsRevealedByClick) {
    Sandbox::write("Documents/zebra.txt", "<b>Stripes</b>");
    // One document matches "zebra" by its name and this one by the text inside it. Rows count from
    // 0, so it is document-row-1.
    const QString second = SampleFiles::pdf("Documents/report.pdf", {"A zebra"});
    call("zebra", searchDocs);
    DocumentListModel model(state, workspace);
    const auto view = show("DocumentSearchListView", &model);
    view.savePicture("document-list");
    view.click("document-row-1");
    EXPECT_THAT(workspace.revealed, ElementsAre(second));
}

TEST_F(FileCards, QuickLookOpensOnTheClickedPhotoAndPages) {
    // The pictures are 400, 401 and 402 wide, so the width of the image shown tells which photo it
    // is.
    for (int number = 0; number < 3; ++number)
        SampleFiles::picture(QString("Pictures/sea%1.png").arg(number), {}, {400 + number, 300}, Qt::darkCyan);
    state.setPhotoHits(PhotoSearch::run("sea", 8).hits);
    PhotoSearcherService searcher;
    PhotoGridModel model(state, searcher, workspace);
    const auto grid = show("PhotoQuickLookGridView", &model);
    const auto& quickLook = model.quickLook();
    EXPECT_EQ(grid.savePicture("photo-grid").pixelColor(40, 40), QColor(Qt::darkCyan));

    // The reveal button's name has no tile number, so the pointer has to be over the first tile
    // for its photo to be the one revealed.
    QTest::mouseMove(&grid.window(), grid.find("photo-tile-0")->mapToScene({20, 40}).toPoint());
    grid.click("photo-reveal");
    EXPECT_THAT(workspace.revealed, ElementsAre(Sandbox::path("Pictures/sea0.png")));
    // Revealing a photo must not open Quick Look as well.
    EXPECT_FALSE(quickLook.window());

    grid.click("photo-tile-1");
    ASSERT_TRUE(waitUntil([&] { return quickLook.image().width() == 401; }));
    const ViewHarness window(*quickLook.window());
    // Starts on the second photo, 401 wide. This click leads to the third, and the Right key after
    // it has nowhere to go: the position stays "3 of 3" and does not wrap round to the first.
    window.click("quick-look-next");
    window.press(Qt::Key_Right);
    ASSERT_TRUE(waitUntil([&] { return quickLook.image().width() == 402; }));
    EXPECT_EQ(quickLook.position(), "3 of 3");
    window.press(Qt::Key_Space);
    // Space only hides the window. The object stays, so the harness around it can be used again
    // below.
    ASSERT_FALSE(quickLook.window()->isVisible());

    QFile::remove(Sandbox::path("Pictures/sea1.png"));
    // The key press has to reach the grid, so its window must be active first.
    grid.window().requestActivate();
    ASSERT_TRUE(waitUntil([&] { return grid.window().isActive(); }));
    grid.press(Qt::Key_Space);
    // Space in the grid opens the photo last clicked there, sea1, and not the one paged to. Its
    // file is gone by now, so the window has to say so instead of showing an earlier picture.
    EXPECT_TRUE(comesToShow(window, "sea1.png cannot be read"));
}
