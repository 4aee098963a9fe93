/*
 * Shows the permission banner and the app icon each in a window of its own, and checks that the
 * banner keeps its layout and passes on a press, and that the icon view tells whether it found an
 * icon.
 */
#include "Pipeline/AppState.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/Apps/PermissionBannerModel.h"

namespace {

TEST(PermissionBanner, KeepsItsButtonInReachAndReportsThePress) {
    Defaults defaults;
    AppState state(defaults);
    PermissionBannerModel model(state);
    int presses = 0;
    QObject::connect(&model, &PermissionBannerModel::allowAndRun, [&] { ++presses; });
    const ViewHarness view("Apps/InlinePermissionBannerView", {{"model", QVariant::fromValue(&model)}, {"width", 560}});

    // The name is 300 characters long, far more than a banner 560 wide can hold. The button must
    // still be there to click, and the window must stay 48 high instead of growing with the text.
    const AccessibleApp app{QString("Long name ").repeated(30), "org.example.Long", {}, {}};
    state.setPendingPermissionRequest(PendingPermissionRequest{.app = app, .actionSummary = "Control it"});
    EXPECT_THAT(view.visibleText(), HasText("Control it · Click Allow & Run to connect Long name"));
    view.savePicture("permission-banner-long");
    view.click("inline-permission-allow-and-run");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(view.window().height(), 48);
}

TEST(GenuineAppIconView, ShowsTheAppsOwnIconOrElseASymbol) {
    // Each call builds a new view, so one app's icon cannot linger for the next.
    const auto hasIcon = [](const QString& bundleID) {
        const ViewHarness view("Apps/GenuineAppIconView", {{"bundleID", bundleID}, {"size", 48}});
        view.savePicture("app-icon-" + bundleID);
        return view.root().property("hasIcon").toBool();
    };
    EXPECT_TRUE(hasIcon("mpv"));
    EXPECT_FALSE(hasIcon(BundleID::notes));
}

} // namespace
