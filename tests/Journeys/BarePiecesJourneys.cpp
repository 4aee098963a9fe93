#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

namespace {

const QString& bar = RunningApp::bar;

/// Runs on a desktop with no keyring, tray or sound server (see CMakeLists.txt), and without OpenGL.
struct BarePieces : testing::Test {
    StandInServer brain;
    ScopedEnvironment noOpenGL{"QT_XCB_GL_INTEGRATION", "none"};
    RunningApp app;

    void SetUp() override {
        const QString without = qEnvironmentVariable("VELMORA_DESKTOP_WITHOUT");
        for (const char* piece : {",keyring,", ",tray,", ",audio,"}) {
            if (!without.contains(piece))
                GTEST_SKIP() << "Needs a desktop without " << piece;
        }
    }
};

TEST_F(BarePieces, TheProgramAnswersAndSaysWhatIsMissing) {
    brain.on(BrainStandIn::chatPath, BrainStandIn::chat({"Take an ", "umbrella."}));
    RunningApp::useBrain(brain);
    app.start();
    EXPECT_TRUE(waitUntil([this] { return app.log().contains("No keyring is running"); }));
    EXPECT_THAT(app.log(), HasText("No tray is running on this desktop. Hold ⌥ Z for the bar"));
    EXPECT_THAT(app.log(), HasText("OpenGL is not available on this desktop."));

    RunningApp::ask("Will it rain");
    EXPECT_TRUE(Desktop::showsText(bar, "umbrella"));
    EXPECT_TRUE(Desktop::showsText(bar, "No speaker is available"));
    EXPECT_EQ(brain.requests().value(0).header("authorization"), "Bearer stand-in-key");

    Desktop::press("Escape");
    ASSERT_TRUE(Desktop::hides(bar));
    RunningApp::ask("Show me a 3d model of a rocket");
    EXPECT_TRUE(Desktop::showsText(bar, "needs OpenGL"));
    Desktop::screenshot("journey-bare-pieces", bar);
}

} // namespace
