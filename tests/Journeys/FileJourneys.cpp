#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

#include <QDirIterator>

#include <filesystem>
#include <set>

namespace {

const QString& bar = RunningApp::bar;

struct Files : testing::TestWithParam<const char*> {
    Files() { RunningApp::useBrain(brain); }

    // Paths keep their leading slash, as in "/budget.csv", and take in subfolders, so a moved file
    // changes the list. QDirIterator promises no order, so the list is sorted to make two listings
    // comparable.
    static QStringList downloads() {
        QStringList found;
        QDirIterator walk(Sandbox::path("Downloads"), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            found.append(walk.next().mid(Sandbox::path("Downloads").size()));
        found.sort();
        return found;
    }

    // Declared before the app, so it is destroyed after it and the program has its server for as
    // long as it runs.
    StandInServer brain;
    RunningApp app;
};

TEST_P(Files, APlanIsAppliedAndUndoneByClickInTheRealProgram) {
    // Set before the start, because a process takes its environment when it is launched.
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    const QString suffix = QString("-") + GetParam();
    Sandbox::write("Downloads/budget.csv", "month,total\nmay,12\n");
    Sandbox::write("Downloads/script.py", "print('hello')\n");
    Sandbox::write("Downloads/song.mp3", "ID3");
    const QStringList before = downloads();
    app.start();
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Here is the plan"}));
    RunningApp::ask("Organize my Downloads folder");
    EXPECT_TRUE(Desktop::showsText(bar, "Here is the plan"));
    // White on the accent reads badly, so the Apply button is found from its card's title, at the card's right end.
    const auto title = Desktop::findText(bar, "Organizer");
    ASSERT_TRUE(title);
    // Only the height comes from the title that was read; across, it is 75 pixels in from the
    // bar's right edge.
    const QPoint apply(Desktop::geometry(bar).right() - 75, title->y());
    Desktop::screenshot("journey-organizer-plan" + suffix, bar);
    // Showing the plan must not move anything yet; that is left to the click.
    EXPECT_EQ(downloads(), before);

    Desktop::click(apply);
    ASSERT_TRUE(waitUntil([&] { return downloads() != before; }));
    EXPECT_THAT(downloads().join(' '), HasText("/Data/Spreadsheets/budget.csv"));
    const auto undo = Desktop::findText(bar, "Undo");
    ASSERT_TRUE(undo);
    Desktop::screenshot("journey-organizer-applied" + suffix, bar);

    Desktop::click(*undo);
    EXPECT_TRUE(waitUntil([&] { return downloads().size() == before.size() && downloads() == before; }));
    EXPECT_EQ(Sandbox::read("Downloads/budget.csv"), "month,total\nmay,12\n");
}

INSTANTIATE_TEST_SUITE_P(Appearances, Files, testing::Values("light", "dark"));

/// Every entry below the folder, links not followed.
std::set<std::string> entries(const QString& folder) {
    // A set keeps the paths sorted, which the set_difference below depends on. They are relative
    // to the folder, and folders that may not be read are skipped instead of throwing.
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             folder.toStdString(), std::filesystem::directory_options::skip_permission_denied))
        found.insert(entry.path().lexically_relative(folder.toStdString()));
    return found;
}

TEST(FilesOutsideTheHome, NeitherARequestNorABrainsCallMovesAnything) {
    // The program sees a copy of /etc in its place, in a mount namespace of its own: the real one is never at risk.
    const QString etc = Sandbox::path("../etc-copy");
    std::error_code unreadable; // Such files stay out of the copy.
    std::filesystem::copy("/etc", etc.toStdString(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks,
                          unreadable);
    Sandbox::write("../etc-copy/velmora-journey/passwd", "root:x:0:0");
    Sandbox::write("../etc-copy/velmora-journey/fstab", "proc /proc proc");
    Sandbox::write("../loose.csv", "a,b");
    Sandbox::write(".ssh/id_ed25519", "secret");
    // Taken after the files above are planted, so that their loss would show too.
    const auto before = entries(etc);
    StandInServer brain;
    RunningApp::useBrain(brain);
    RunningApp::setDefault("velmora.files.permissionMode", "never_ask");
    RunningApp app;
    app.startOverEtc(etc);

    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Nothing moved"}));
    RunningApp::ask("Organize the files in /etc/velmora-journey, apply now");
    EXPECT_TRUE(Desktop::showsText(bar, "Nothing moved"));
    ASSERT_FALSE(brain.requests(BrainStandIn::chatPath).isEmpty());
    // The refusal is already in the request that the brain gets, so it does not depend on what the
    // brain answers.
    EXPECT_THAT(QString(brain.requests(BrainStandIn::chatPath).last().body), HasText("is outside it"));

    // Three kinds of forbidden place: a system folder, the parent of the home, and a hidden folder
    // within it. For each, the brain first answers with a tool call that is no dry run, then with
    // the closing text.
    for (const QString target : {"/etc/velmora-journey", "~/..", "~/.ssh"}) {
        const QJsonObject arguments{{"target_path", target}, {"mode", "organize_all_files"}, {"dry_run", false}};
        brain.onEach(BrainStandIn::chatPath,
                     {BrainStandIn::toolCall("organize_workspace", arguments), BrainStandIn::chat({"Refused"})});
        RunningApp::ask("Tidy up " + target);
        EXPECT_TRUE(Desktop::showsText(bar, "Refused")) << target;
    }
    // The last request belongs to the last target, "~/.ssh", hence the words about hidden folders.
    // Reordering the targets would break this.
    EXPECT_THAT(QString(brain.requests(BrainStandIn::chatPath).last().body), HasText("hidden folders"));
    std::vector<std::string> moved;
    // Gives what was there before and is gone now: {a, b} before and {b, c} after would give {a}.
    // Entries that are merely new do not count.
    std::ranges::set_difference(before, entries(etc), std::back_inserter(moved));
    EXPECT_THAT(moved, testing::IsEmpty());
    EXPECT_EQ(Sandbox::read("../loose.csv"), "a,b");
    EXPECT_EQ(Sandbox::read(".ssh/id_ed25519"), "secret");
    app.stop();
}

} // namespace
