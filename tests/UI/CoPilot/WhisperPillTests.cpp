/*
 * Runs the co-pilot's suggestion pill from the service's signal to the window on screen. The
 * service decides when an offer is presented or hidden, the controller shows or fades its panel in
 * answer, and the pill's buttons lead back to the service. Service and panel can differ for a
 * moment, since the panel stays visible until its fade is over, so panel changes are waited for.
 * The pill's position is checked separately as plain geometry.
 */
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Windows/DesktopWindows.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/CoPilot/CoPilotWhisperController.h"

namespace {

// Reports an empty desktop and lets every request succeed, so no test depends on or touches real
// windows.
struct NoWindows : DesktopWindows {
    Result<QList<DesktopWindow>> list() const override { return QList<DesktopWindow>(); }
    Result<> activate(quint32) const override { return {}; }
    Result<> close(quint32) const override { return {}; }
};

// Each test gets its own service and three loose files, which is where the 3 in the pill's texts
// comes from. The members are declared in the order in which they need one another.
struct Pill : testing::Test, TestSettings {
    TrainingEvaluationLogger logger{defaults};
    FileOrganizerService organizer{settings, defaults, logger};
    NoWindows windows;
    QString folder = Sandbox::path("Documents/VelmoraBusinessWebsite");
    AlwaysOnCoPilotService coPilot{{settings, organizer, windows, folder, nullptr, 20ms, 10s, 300ms}};
    CoPilotWhisperController controller{coPilot};

    Pill() {
        // Nothing else here joins the two: without these connections the service would change its
        // state and the panel would never follow.
        QObject::connect(&coPilot, &AlwaysOnCoPilotService::presented, &controller, &CoPilotWhisperController::show);
        QObject::connect(&coPilot, &AlwaysOnCoPilotService::hidden, &controller, &CoPilotWhisperController::hide);
        for (const QString name : {"logo.png", "hero.jpg", "styles.css"})
            Sandbox::write(folder + '/' + name, "loose\n");
    }
};

TEST(PillPlace, AtTheTopRightOrCentredUnderItsAnchor) {
    const QRect area(0, 25, 1440, 875);
    // The pill is 390 wide. Without an anchor it keeps 24 from the right edge and 8 from the top:
    // 1440 - 24 - 390 = 1026 and 25 + 8 = 33.
    EXPECT_EQ(CoPilotWhisperController::frameFor(area, std::nullopt).topLeft(), QPoint(1026, 33));
    // An anchor without width counts as no anchor.
    EXPECT_EQ(CoPilotWhisperController::frameFor(area, QRect(1400, 0, 0, 24)).topLeft(), QPoint(1026, 33));
    // The anchor's middle is 720, so the pill starts at 720 - 195 = 525, and 8 below the anchor's
    // height of 24. In the next check QRect::right() names the last pixel inside, hence the extra
    // 1.
    EXPECT_EQ(CoPilotWhisperController::frameFor(area, QRect(700, 0, 40, 24)).topLeft(), QPoint(525, 32));
    // Near the right edge it stays 12 inside the area, near the left too.
    EXPECT_EQ(CoPilotWhisperController::frameFor(area, QRect(1400, 0, 40, 24)).right(), 1440 - 12 - 1);
    // Centred under this anchor the pill would start at 20 - 195 = -175.
    EXPECT_EQ(CoPilotWhisperController::frameFor(area, QRect(0, 0, 40, 24)).left(), 12);
}

TEST_F(Pill, ShowsTheOfferThenTheCountdownAndItsButtonsWork) {
    // The second round also shows that a closed offer can be presented again.
    for (const auto scheme : {ColorScheme::light, ColorScheme::dark}) {
        Appearance::shared().forceScheme(scheme);
        coPilot.triggerDemoSuggestion();
        ASSERT_TRUE(waitUntil([&] { return controller.panel().isVisible(); }));
        const ViewHarness view(controller.panel());
        // The pill's content joins its window after the window's first frame.
        ASSERT_TRUE(waitUntil([&] { return view.find("copilot-whisper-bar") != nullptr; }));
        EXPECT_THAT(view.visibleText(), HasText("Organize 3 loose project files into clean folders?\n"
                                                "Drag pill to move · Click Organize or press ⌥Tab"));
        runEventLoop(400ms); // Past the slide.
        view.savePicture(scheme == ColorScheme::dark ? "copilot-pill-dark" : "copilot-pill-light");
        view.click("copilot-whisper-close-button");
        // The service drops the offer at once, while its panel is still fading out.
        EXPECT_FALSE(coPilot.isWhisperVisible());
        EXPECT_TRUE(waitUntil([&] { return !controller.panel().isVisible(); }));
    }

    // Closing the pill twice has moved nothing, so all three files are still there to organize.
    coPilot.triggerDemoSuggestion();
    const ViewHarness view(controller.panel());
    view.click("copilot-whisper-accept-button");
    // The countdown is a passing stage, in which the offer can no longer be accepted a second
    // time.
    ASSERT_TRUE(waitUntil([&] { return view.visibleText().contains("left of 3 files"); }));
    EXPECT_FALSE(view.find("copilot-whisper-accept-button"));
    runEventLoop(300ms); // Past the slide.
    view.savePicture("copilot-pill-organizing");
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("Done! Organized 3 files (0 remaining)"); }));
}

TEST_F(Pill, ShowingItAgainDuringItsFadeKeepsItOnScreen) {
    coPilot.triggerDemoSuggestion();
    ASSERT_TRUE(waitUntil([&] { return controller.panel().isVisible(); }));
    runEventLoop(300ms);
    coPilot.dismissWhisper();
    // Long enough for the fade to begin, too short for it to end.
    runEventLoop(50ms);
    coPilot.triggerDemoSuggestion();
    // Waits past the point where the interrupted fade would have ended; if its end still took
    // effect, the panel would be hidden now.
    runEventLoop(500ms);
    EXPECT_TRUE(coPilot.isWhisperVisible());
    EXPECT_TRUE(controller.panel().isVisible());
    // A panel that is visible but stuck half faded would pass the checks above, so the opacity of
    // its content has to be back at 1.
    EXPECT_EQ(controller.panel().contentItem()->childItems().value(0)->childItems().value(0)->opacity(), 1);
}

} // namespace
