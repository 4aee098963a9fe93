/*
 * Builds a website scaffold in the sandbox's Site folder, as a dry run or for real, and compares
 * the returned preview with what is on disk. Most tests go to the organizer through build, while
 * the failure test goes through call and reads the result as JSON. The order of folders and files
 * in a preview is part of what is checked.
 */
#include "Support/Process.h"
#include "Tools/Files/OrganizerRig.h"

using testing::ElementsAre;

namespace {

struct Scaffold : testing::Test, OrganizerRig {
    WebsiteScaffoldPreview build(bool dryRun) {
        return await(organizer.buildBusinessWebsiteScaffold(SampleFiles::url("Site"), dryRun, true));
    }
};

// Gives one line for each folder, in the preview's order, with its file names joined by spaces, so
// that a whole plan fits one matcher.
QStringList contents(const WebsiteScaffoldPreview& scaffold) {
    QStringList lines;
    for (const auto& folder : scaffold.folders)
        lines.append(folder.files.join(' '));
    return lines;
}

} // namespace

TEST_F(Scaffold, BuildsTheSkeletonOfAMissingFolderOnlyWhenApplied) {
    const auto planned = build(true);
    // The dry run must leave nothing behind, or the next build would no longer start from a
    // missing folder.
    EXPECT_FALSE(existsInHome("Site"));
    const auto applied = build(false);
    EXPECT_TRUE(applied.hasBeenApplied);
    EXPECT_EQ(applied.folders, planned.folders);
    for (const auto& folder : applied.folders)
        EXPECT_TRUE(Sandbox::read(folder.fullURL.toLocalFile() + '/' + folder.files.first()).contains("WHAT"));
    const QString roadmap = Sandbox::read("Site/FOLDER_ROADMAP.md");
    EXPECT_TRUE(roadmap.startsWith("# FOLDER_ROADMAP.md — Site\n\n"));
    EXPECT_TRUE(roadmap.contains("- **Key files:** `site.config.json`\n\n## How Everything Connects\n1."));
    // Two builds ran but one entry is expected, so a dry run must not be logged.
    ASSERT_EQ(organizer.activityLog().size(), 1);
    EXPECT_EQ(
        organizer.activityLog().first().summary,
        "Structured 7 files across 7 website folders (/src, /components, /pages, /styles, /assets, /scripts, /config)");
}

TEST_F(Scaffold, ItsDeployCheckLooksAtTheFolders) {
    build(false);
    // Each call starts node again, so the result reflects the folders as they are at that moment.
    const auto check = [] {
        return Process::runBlocking({.program = "node", .arguments = {Sandbox::path("Site/scripts/deploy-check.js")}})
            .value();
    };
    EXPECT_EQ(check().exitCode, 0);
    EXPECT_THAT(check().output, HasText("verified"));
    QDir(Sandbox::path("Site/pages")).removeRecursively();
    EXPECT_EQ(check().exitCode, 1);
    EXPECT_THAT(check().errors, HasText("Missing website folders: /pages"));
}

TEST_F(Scaffold, SortsLooseFilesAndReplacesNothing) {
    for (const char* name :
         {"logo.png", "main.css", "Header.jsx", "build.js", "util.ts", "run.sh", ".env", "FOLDER_ROADMAP.md"})
        Sandbox::write(QString("Site/") + name, "loose");
    // The loose main.css now has a namesake at its destination, so moving it would overwrite
    // "mine". Both copies must survive.
    Sandbox::write("Site/styles/main.css", "mine");
    EXPECT_THAT(contents(build(true)), ElementsAre("util.ts", "Header.jsx", "index.html", "main.css", "logo.png",
                                                   "build.js run.sh", "site.config.json"));

    // The applied run also lists app.js in the first folder, which the dry run above does not.
    EXPECT_EQ(contents(build(false)).first(), "app.js util.ts");
    EXPECT_EQ(Sandbox::read("Site/styles/main.css"), "mine");
    for (const char* kept : {"main.css", ".env", "FOLDER_ROADMAP.md", "assets/logo.png"})
        EXPECT_EQ(Sandbox::read(QString("Site/") + kept), "loose") << kept;
}

TEST_F(Scaffold, AFailureIsReportedAndOnlyWhatIsOnDiskIsListed) {
    QDir().mkpath(Sandbox::path("Site"));
    // A dangling link occupies the name pages, so no folder can be created there, while the other
    // six of the seven can.
    QFile::link("nowhere", Sandbox::path("Site/pages"));
    neverAsk();
    const auto result = call("~/Site", FileOrganizerMode::businessWebsiteScaffold);
    EXPECT_EQ(result["ok"], false);
    EXPECT_EQ(result["applied"], false);
    EXPECT_TRUE(result["error"].toString().contains("Site/pages"));
    EXPECT_EQ(result["folders"].toArray().size(), 6);
    EXPECT_EQ(organizer.totalFilesOrganizedCount(), 6);

    // This removes the link itself, as its target does not exist, and the same organizer can then
    // finish the scaffold.
    QFile::remove(Sandbox::path("Site/pages"));
    EXPECT_TRUE(build(false).hasBeenApplied);
}
