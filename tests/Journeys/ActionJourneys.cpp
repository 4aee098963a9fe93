#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

#include <QJsonArray>

namespace {

const QString& bar = RunningApp::bar;

struct Actions : testing::Test {
    StandInServer brain;
    RunningApp app;

    void startWith(const StandInReply& reply) {
        brain.on(BrainStandIn::chatPath, reply);
        RunningApp::useBrain(brain);
        app.start();
        ASSERT_TRUE(waitUntil([] {
            return RunningApp::storedDefault("com.velmora.VelmoraBot.vault.quillo-router-api-key").isUndefined();
        }));
    }

    void click(const QString& label) {
        const auto button = Desktop::findText(bar, label);
        ASSERT_TRUE(button) << label.toStdString();
        Desktop::click(*button);
    }
};

TEST_F(Actions, AllowAndRunGrantsTheAppAndCarriesOutTheWaitingRequest) {
    RunningApp::setDefault("selected_apps", QJsonArray{"com.apple.finder"});
    startWith(BrainStandIn::chat({"Your note is saved."}));
    RunningApp::ask("create a note saying buy milk");

    ASSERT_TRUE(Desktop::showsText(bar, "needs access to Notes"));
    Desktop::screenshot("journey-allow-and-run", bar);
    EXPECT_TRUE(QDir(Sandbox::path("Documents/Notes")).isEmpty()) << "nothing ran before it was allowed";
    Desktop::click(Desktop::geometry(bar).topRight() + QPoint(-84, 166)); // Its label is in the detail line too.

    const auto notes = [] { return QDir(Sandbox::path("Documents/Notes")).entryList(QDir::Files); };
    ASSERT_TRUE(waitUntil([&] { return notes().size() == 1; }));
    EXPECT_THAT(Sandbox::read("Documents/Notes/" + notes().first()), HasText("buy milk"));
    EXPECT_TRUE(RunningApp::stores("selected_apps", QJsonArray{"com.apple.finder", "com.apple.Notes"}));
}

TEST_F(Actions, ATableInTheReplyTurnsIntoAChart) {
    startWith(BrainStandIn::chat({"Here are the sales:\n\n| Month | Sales |\n|---|---|\n",
                                  "| January | 120 |\n| February | 340 |\n| March | 210 |\n"}));
    RunningApp::ask("List our sales by month");
    ASSERT_TRUE(Desktop::showsText(bar, "Graph Table"));
    EXPECT_TRUE(Desktop::showsText(bar, "February"));
    Desktop::screenshot("journey-table", bar);

    click("Graph");
    EXPECT_TRUE(Desktop::showsText(bar, "Show Data Table"));
    Desktop::run("xdotool", {"mousemove", "0", "0"});
    Desktop::screenshot("journey-table-chart", bar);
}

} // namespace
