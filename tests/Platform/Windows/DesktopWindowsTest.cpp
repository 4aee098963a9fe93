#include "Platform/Windows/DesktopWindows.h"

#include "Platform/Apps/InstalledApps.h"
#include "TestSupport/Testing.h"

namespace {

std::optional<DesktopWindow> windowTitled(const QString& title) {
    for (const DesktopWindow& window : DesktopWindows::shared().list().value_or(QList<DesktopWindow>())) {
        if (window.title == title)
            return window;
    }
    return std::nullopt;
}

} // namespace

TEST(DesktopWindows, FollowsApplicationsFromLaunchToClose) {
    for (const QByteArray name : {"one", "two"})
        Sandbox::write(".local/share/applications/" + name + ".desktop",
                       "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=xterm -T " + name + " -e cat\n");
    EXPECT_EQ(InstalledApps::shared().find("one").value().executable, "xterm");
    EXPECT_FALSE(InstalledApps::shared().launch("three"));
    for (const QString name : {"one", "two"}) {
        ASSERT_TRUE(InstalledApps::shared().launch(name));
        ASSERT_TRUE(waitUntil([&] { return windowTitled(name).has_value(); }));
    }

    const DesktopWindow one = *windowTitled("one");
    EXPECT_EQ(one.className, "XTerm");
    EXPECT_GT(one.pid, 0);
    ASSERT_TRUE(DesktopWindows::shared().activate(one.id));
    EXPECT_TRUE(waitUntil([] { return windowTitled("one")->isActive; }));
    EXPECT_EQ(DesktopWindows::shared().list()->size(), 2) << "The tray is no ordinary window.";

    ASSERT_TRUE(DesktopWindows::shared().close(one.id));
    EXPECT_TRUE(waitUntil([] { return !windowTitled("one"); }));

    const ScopedEnvironment noDisplay("DISPLAY", std::nullopt);
    EXPECT_EQ(DesktopWindows::shared().list().error().kind, Failure::Kind::unavailable);
}
