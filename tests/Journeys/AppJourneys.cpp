#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

namespace {

const QString& bar = RunningApp::bar;

struct AppControl : testing::TestWithParam<const char*> {
    AppControl() {
        RunningApp::useBrain(brain);
        RunningApp::setDefault("selected_apps", QJsonArray());
    }

    static QStringList notes() { return QDir(Sandbox::path("Documents/Notes")).entryList(QDir::Files); }

    StandInServer brain;
    RunningApp app;
};

TEST_P(AppControl, ABlockedActionDoesNothingUntilAllowAndRunAndThenRunsOnce) {
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    app.start();
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Your note is saved"}));
    RunningApp::ask("Create a note saying buy milk");

    // The banner's words name the button too; the button itself sits at the banner's right end.
    const auto banner = Desktop::findText(bar, "needs");
    ASSERT_TRUE(banner);
    const QPoint allow(Desktop::geometry(bar).right() - 70, banner->y() + 7);
    Desktop::screenshot(QString("journey-permission-") + GetParam(), bar);
    EXPECT_TRUE(notes().isEmpty());
    EXPECT_TRUE(brain.requests().isEmpty());

    Desktop::click(allow);
    EXPECT_TRUE(Desktop::showsText(bar, "Your note is saved"));
    Desktop::screenshot(QString("journey-permission-allowed-") + GetParam(), bar);
    EXPECT_EQ(notes(), QStringList{"Quick Note.md"});
    EXPECT_THAT(Sandbox::read("Documents/Notes/Quick Note.md"), HasText("buy milk"));
    ASSERT_EQ(brain.requests().size(), 1);
    EXPECT_THAT(brain.requests()[0].body, HasText("[Mac App Automation Result]"));
    EXPECT_TRUE(RunningApp::stores("selected_apps", QJsonArray{"com.apple.Notes"}));
}

INSTANTIATE_TEST_SUITE_P(Appearances, AppControl, testing::Values("light", "dark"));

TEST(LaunchedApps, GetTheEnvironmentWithoutTheCloudKeys) {
    Sandbox::write(".local/share/applications/velmora-journey-calculator.desktop",
                   "[Desktop Entry]\nType=Application\nName=Calculator\n"
                   "Exec=sh -c \"env > \\\"$HOME/calculator-env\\\"\"\n");
    const ScopedEnvironment gemini("GEMINI_API_KEY", "AIza-journey-secret");
    const ScopedEnvironment anthropic("ANTHROPIC_API_KEY", "sk-ant-journey-secret");
    StandInServer brain;
    RunningApp::useBrain(brain);
    RunningApp::setDefault("selected_apps", QJsonArray{"velmora-journey-calculator"});
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"It is open"}));
    RunningApp app;
    app.start();
    RunningApp::ask("Open the calculator");
    ASSERT_TRUE(waitUntil([] { return Sandbox::read("calculator-env").contains("HOME="); }));
    EXPECT_THAT(Sandbox::read("calculator-env"), testing::Not(HasText("journey-secret")));
    app.stop();
}

} // namespace
