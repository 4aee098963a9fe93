#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

#include <QDirIterator>

namespace {

const QString& bar = RunningApp::bar;

struct Files : testing::TestWithParam<const char*> {
    Files() { RunningApp::useBrain(brain); }

    static QStringList downloads() {
        QStringList found;
        QDirIterator walk(Sandbox::path("Downloads"), QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext())
            found.append(walk.next().mid(Sandbox::path("Downloads").size()));
        found.sort();
        return found;
    }

    StandInServer brain;
    RunningApp app;
};

TEST_P(Files, APlanIsAppliedAndUndoneByClickInTheRealProgram) {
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
    const QPoint apply(Desktop::geometry(bar).right() - 75, title->y());
    Desktop::screenshot("journey-organizer-plan" + suffix, bar);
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

} // namespace
