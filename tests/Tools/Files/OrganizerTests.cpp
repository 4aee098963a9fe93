#include "Tools/Files/OrganizerRig.h"
#include "Tools/Files/OrganizerTarget.h"

#include <QRandomGenerator>

#include <sys/stat.h>

#include <fstream>

namespace fs = std::filesystem;
using enum FileOrganizerMode;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

constexpr auto logKey = "velmora.fileOrganizer.activityLog.v1";

/// Every entry below the folder, with the bytes of each file; a folder ends with a slash.
std::map<std::string, std::string> snapshot(const QString& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(Sandbox::path(folder).toStdString())) {
        std::ostringstream bytes;
        if (fs::is_regular_file(entry.symlink_status()))
            bytes << std::ifstream(entry.path()).rdbuf();
        const bool isFolder = fs::is_directory(entry.symlink_status());
        entries[entry.path().string() + (isFolder ? "/" : "")] = bytes.str();
    }
    return entries;
}

struct Organizer : testing::Test, OrganizerRig {};

} // namespace

TEST_F(Organizer, RandomFoldersComeBackByteForByte) {
    const QStringList stems{"a",   "a_organized", "invoice 100%", "Zürich #1?", "two\nlines",
                            "-rf", "Documents",   "Organized",    "x.y"};
    const QStringList extensions{"", ".", ".txt", ".PDF", ".png", ".docx", ".zip", ".csv", ".py"};
    const QStringList places{"", "", "", "Archives & Installers/", "Code & Scripts/", "Data/Spreadsheets/"};
    for (quint32 seed = 0; seed < 25; ++seed) {
        QRandomGenerator random(seed);
        const auto pick = [&](const QStringList& list) { return list[random.bounded(list.size())]; };
        const QString folder = "Mess " + QString::number(seed);
        for (int count = 0; count < 60; ++count)
            Sandbox::write(folder + '/' + pick(places) + pick(stems) + pick(extensions),
                           QByteArray::number(random.generate64()));
        const auto before = snapshot(folder);

        const auto planned = plan(folder);
        ASSERT_EQ(snapshot(folder), before);
        const auto applied = apply(planned);
        ASSERT_TRUE(applied.hasBeenApplied);
        ASSERT_EQ(plan(folder).operations.size(), planned.operations.size() - *applied.movedCount);
        EXPECT_FALSE(undo(applied).canUndo);
        ASSERT_EQ(snapshot(folder), before) << "seed " << seed;
    }
}

TEST_F(Organizer, PlansOnlyLooseRegularFilesAndCountsTheRest) {
    for (const char* name : {"b.csv", "a.CSV", "broken.pdf", ".hidden.csv", "inner/c.csv"})
        Sandbox::write(QString("Downloads/") + name, "x,y");
    const fs::path folder = Sandbox::path("Downloads").toStdString();
    fs::create_symlink("b.csv", folder / "link.csv");
    fs::create_symlink("loop", folder / "loop");
    mkfifo((folder / "pipe.txt").c_str(), 0600);
    std::ofstream(folder / "latin\xe9.csv") << "x";

    const auto preview = plan();
    EXPECT_THAT(preview.beforeFiles, ElementsAre("a.CSV", "b.csv", "broken.pdf"));
    EXPECT_EQ(preview.afterGroups.first().line(), "2 CSVs -> /Data/Spreadsheets");
    EXPECT_EQ(preview.summaryText,
              "Previewing 3 planned file move(s) in Downloads across 2 structured folders. Skipped 4 items (links, "
              "special files or unreadable names). 1 file could not be read and will be sorted by name.");
    EXPECT_THAT(plan("Downloads", {".PDF"}).beforeFiles, ElementsAre("broken.pdf"));
}

TEST_F(Organizer, NamesAGroupByWhatAllOfItsFilesAre) {
    const struct {
        QStringList names;
        QString line;
    } cases[] = {
        {{"config.json", "script.py"}, "2 Files -> /Code & Scripts"},
        {{"a.json", "b.JSON"}, "2 JSONs -> /Code & Scripts"},
        {{"photo.png", "scan.jpg"}, "2 Images -> /Photos/Design & Graphics"},
        {{"notes.txt", "plan.md"}, "2 Docs -> /Documents/Notes & Docs"},
        {{"b.csv", "a.xlsx", "c.tsv"}, "3 Files -> /Data/Spreadsheets"},
    };
    for (const auto& [names, line] : cases) {
        const QString folder = "Mixed " + names.join(' ');
        for (const QString& name : names)
            Sandbox::write(folder + '/' + name, "x");
        const auto preview = plan(folder);
        ASSERT_EQ(preview.afterGroups.size(), 1) << names.join(", ").toStdString();
        EXPECT_EQ(preview.afterGroups.first().line(), line);
    }
}

TEST_F(Organizer, ReportsOnlyWhatReallyMovedWhenThingsChangeAfterThePlan) {
    for (const char* name : {"renamed.csv", "blocked.csv", "gone.zip", "walled.py"})
        Sandbox::write(QString("Downloads/") + name, "mine");
    const auto planned = plan();
    for (const char* name : {"renamed.csv", "blocked.csv", "blocked_organized.csv"})
        Sandbox::write(QString("Downloads/Data/Spreadsheets/") + name, "theirs");
    QFile::remove(Sandbox::path("Downloads/gone.zip"));
    Sandbox::write("Downloads/Code & Scripts", "a file where the folder should be");

    const auto applied = apply(planned);
    EXPECT_EQ(applied.summaryText,
              "Organized 1 files into 1 clean folders. Could not move 3 files (blocked.csv: File exists).");
    EXPECT_EQ(Sandbox::read("Downloads/Data/Spreadsheets/renamed.csv"), "theirs");
    EXPECT_EQ(Sandbox::read("Downloads/Data/Spreadsheets/renamed_organized.csv"), "mine");
    EXPECT_EQ(Sandbox::read("Downloads/blocked.csv"), "mine");
    EXPECT_FALSE(existsInHome("Downloads/Archives & Installers"));
    ASSERT_EQ(organizer.activityLog().first().items.size(), 1);
    EXPECT_TRUE(organizer.activityLog().first().items.first().destinationPath.endsWith("renamed_organized.csv"));

    const auto again = apply(planned);
    EXPECT_FALSE(again.hasBeenApplied);
    EXPECT_TRUE(again.canUndo);
    EXPECT_EQ(organizer.totalFilesOrganizedCount(), 1);
    EXPECT_EQ(logger.traces().size(), 1);
}

TEST_F(Organizer, UndoKeepsWhatCannotGoBackAndNamesTheRealFolder) {
    Sandbox::write("Downloads/a.csv", "old");
    Sandbox::write("Downloads/b.csv", "b");
    Sandbox::write("Desktop/c.csv", "c");
    apply(plan());
    Sandbox::write("Downloads/a.csv", "new");

    const auto partly = undo(plan("Desktop"));
    EXPECT_EQ(partly.summaryText,
              "Undid last move — restored 1 files to Downloads. Could not restore 1 file (a.csv: File exists).");
    EXPECT_TRUE(partly.canUndo);
    EXPECT_EQ(Sandbox::read("Downloads/a.csv"), "new");
    EXPECT_EQ(organizer.activityLog().first().filesCount, 1);
    EXPECT_EQ(organizer.activityLog().first().targetDirectoryPath, Sandbox::path("Downloads"));

    EXPECT_TRUE(existsInHome("Downloads/Data/Spreadsheets")) << "It still holds a.csv.";

    QFile::remove(Sandbox::path("Downloads/a.csv"));
    EXPECT_FALSE(await(organizer.undoLastMove({})));
    EXPECT_EQ(Sandbox::read("Downloads/a.csv"), "old");
    EXPECT_FALSE(existsInHome("Downloads/Data")) << "The folders that the apply made go once they are empty.";
    EXPECT_EQ(organizer.activityLog().size(), 2);
}

TEST_F(Organizer, UndoRemovesOnlyTheEmptyFoldersThatTheApplyMade) {
    for (const char* name : {"a.csv", "b.zip", "c.py"})
        Sandbox::write(QString("Downloads/") + name, "x");
    QDir().mkpath(Sandbox::path("Downloads/Data")); // the user's, and empty
    apply(plan());
    Sandbox::write("Downloads/Archives & Installers/mine.txt", "put there since");

    undo(plan());
    EXPECT_THAT(QDir(Sandbox::path("Downloads")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                UnorderedElementsAre("Archives & Installers", "Data", "a.csv", "b.zip", "c.py"));
    EXPECT_TRUE(QDir(Sandbox::path("Downloads/Data")).isEmpty());
    EXPECT_EQ(Sandbox::read("Downloads/Archives & Installers/mine.txt"), "put there since");
}

TEST_F(Organizer, TheToolMovesFilesOnlyWhenNeverAskingAndNotStopped) {
    Sandbox::write("Downloads/a.csv", "a");
    EXPECT_EQ(call("~/Downloads", organizeAllFiles)["dry_run"], true);
    EXPECT_EQ(call("Acme", businessWebsiteScaffold)["applied"], false);
    neverAsk();
    // Stopped before it starts: a stop that comes once the scan is done may find the files already moved.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(await(organizer.organizeWorkspace("~/Downloads", organizeAllFiles, {}, false, true, stop.get_token()))
                    .contains("\"ok\":false"));
    for (const char* missing : {"/nowhere/Downloads", "~/Downloads/gone", "Projects/gone", "~/Downloads/a.csv"})
        EXPECT_EQ(call(missing, organizeAllFiles)["ok"], false) << missing;
    ASSERT_TRUE(existsInHome("Downloads/a.csv"));
    EXPECT_FALSE(existsInHome("Documents/Acme"));

    EXPECT_EQ(call("my downloads", organizeAllFiles),
              QJsonObject({{"ok", true},
                           {"mode", "organize_all_files"},
                           {"target_path", Sandbox::path("Downloads")},
                           {"dry_run", false},
                           {"applied", true},
                           {"files_organized", 1},
                           {"groups", QJsonArray{"1 CSVs -> /Data/Spreadsheets"}},
                           {"summary", "Organized 1 files into 1 clean folders."}}));
    EXPECT_EQ(call("my downloads", organizeAllFiles)["summary"], "No loose files needed moving in Downloads.");
}

TEST_F(Organizer, MovesNothingOutsideTheHomeOrInAHiddenFolder) {
    neverAsk();
    Sandbox::write("../etc/passwd", "root");
    Sandbox::write("../etc/ssh/sshd_config", "Port 22");
    Sandbox::write("../loose.csv", "a");
    Sandbox::write(".ssh/id_ed25519", "secret");
    Sandbox::write(".config/Velmora/notes.txt", "mine");
    Sandbox::write("Projects/.git/config", "[core]");
    fs::create_symlink(Sandbox::path("../etc").toStdString(), Sandbox::path("System").toStdString());
    const std::vector<std::pair<QString, QString>> cases{
        {Sandbox::path("../etc"), "outside"},
        {Sandbox::path("../etc/ssh"), "outside"},
        {"~/..", "outside"},
        {"~/Downloads/../..", "outside"},
        {"~/System", "outside"},
        {"~/.ssh", "hidden"},
        {"~/.config/Velmora", "hidden"},
        {"~/Projects/.git", "hidden"},
    };
    for (const auto& [target, reason] : cases) {
        const auto result = call(target, organizeAllFiles);
        EXPECT_EQ(result["ok"], false) << target;
        EXPECT_TRUE(result["error"].toString().contains(reason)) << result["error"].toString();
    }
    for (const char* kept : {"../etc/passwd", "../etc/ssh/sshd_config", "../loose.csv", ".ssh/id_ed25519",
                             ".config/Velmora/notes.txt", "Projects/.git/config"})
        EXPECT_TRUE(existsInHome(kept)) << kept;
    EXPECT_TRUE(organizer.activityLog().isEmpty());

    Sandbox::write("loose.csv", "a");
    EXPECT_EQ(call("~", organizeAllFiles)["applied"], true);
}

TEST(OrganizerTarget, ResolvesDescriptionsAndKeepsProjectNamesInsideDocuments) {
    const std::vector<std::tuple<QString, FileOrganizerMode, QString>> cases{
        {" ~/Desktop/Inbox/\n", organizeAllFiles, "Desktop/Inbox"},
        {"DESKTOP documents", organizeAllFiles, "Desktop"},
        {"all my stuff", organizeAllFiles, "Downloads"},
        {"my business site", businessWebsiteScaffold, "Documents/BusinessWebsite"},
        {"Acme Bakery", businessWebsiteScaffold, "Documents/Acme-Bakery"},
        {"../../etc/x", businessWebsiteScaffold, "Documents/etc-x"},
        {"..", businessWebsiteScaffold, "Documents/BusinessWebsite"},
    };
    for (const auto& [text, mode, expected] : cases)
        EXPECT_EQ(OrganizerTarget::resolvePath(text, mode).value(), SampleFiles::url(expected));
}

TEST_F(Organizer, TheLogKeepsThirtyRunsAcrossARestartAndSetsAsideWhatItCannotRead) {
    Sandbox::write("Downloads/a.csv", "a");
    apply(plan());
    const auto run = organizer.activityLog().first();
    for (int count = 0; count < 30; ++count)
        organizer.recordActivityRun(run);
    EXPECT_EQ(FileOrganizerService(settings, defaults, logger).activityLog(), QList<AutonomousFileRunRecord>(30, run));

    QJsonObject damaged = run.toJson();
    damaged.remove("filesCount");
    defaults.set(logKey, QJsonArray{run.toJson(), damaged});
    EXPECT_TRUE(FileOrganizerService(settings, defaults, logger).activityLog().isEmpty());
    EXPECT_EQ(defaults.keys().filter(logKey).size(), 1);
}

TEST_F(Organizer, TheDemonstrationMovesNothingAndIsNeverStored) {
    QDir().mkpath(Sandbox::path("Downloads"));
    FileOrganizerService demo(settings, defaults, logger, true);
    EXPECT_EQ(demo.totalFilesOrganizedCount(), 6);
    const auto planned = await(demo.buildOrganizationPlan(SampleFiles::url("Downloads"), {}, true)).value();
    EXPECT_EQ(planned.afterGroups.size(), 7);
    EXPECT_FALSE(await(demo.applyOrganizationPlan(planned)).hasBeenApplied);
    EXPECT_TRUE(snapshot("Downloads").empty());
    EXPECT_FALSE(Json::compact(defaults.value(logKey)).contains("Organized 6 files"));
}
