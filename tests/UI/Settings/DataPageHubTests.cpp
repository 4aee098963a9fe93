#include "PageHarness.h"
#include "Tools/Apps/AppRig.h"
#include "UI/Data/DataPageRig.h"
#include "UI/Settings/AppConnectionsHubModel.h"

namespace {

struct DataPageHub : testing::Test, DataPageRig {
    DataPageHub() {
        page.embedAppsHub("Settings/UniversalAppConnectionsExpandableHub",
                          std::make_unique<AppConnectionsHubModel>(permissions, apps.controller, apps.windows));
        permissions.setSelectedApps({BundleID::notes});
    }

    AppRig apps;
};

TEST_F(DataPageHub, TheYourDataPageKeepsWhetherTheTableIsOpen) {
    const ViewHarness view = show();
    bringIntoSight(view, "universal-app-connections-hub-disclosure");
    EXPECT_TRUE(view.find("universal-app-table"));
    EXPECT_TRUE(view.find("connected-chip-" + BundleID::notes));
    clickInSight(view, "universal-app-connections-hub-disclosure");
    EXPECT_TRUE(waitUntil([&] { return !view.find("universal-app-table"); }));
    clickInSight(view, "universal-app-connections-hub-disclosure");
    EXPECT_TRUE(waitUntil([&] { return view.find("universal-app-table"); }));
}

TEST_F(DataPageHub, TheTableScrollsWithThePageNotWithinIt) {
    const ViewHarness view = show();
    bringIntoSight(view, "universal-app-table");
    QQuickItem* table = view.find("universal-app-table");
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->property("interactive").toBool());
    EXPECT_GE(table->height() + 0.5, table->property("contentHeight").toReal()) << "every row shows";
}

// Qt gives each list view an empty highlight that follows its current row, at 400 pixels a second: as the table
// showed, the window drew frame after frame for over a second, with nothing to see, and each held the main thread.
TEST_F(DataPageHub, ThePageAtRestDrawsNothing) {
    const ViewHarness view = show();
    bringIntoSight(view, "universal-app-table");
    runEventLoop(std::chrono::milliseconds(300));
    int frames = 0;
    QObject::connect(&view.window(), &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    runEventLoop(std::chrono::milliseconds(500));
    EXPECT_EQ(frames, 0);
}

/// A desktop with 300 applications more than the core ones.
struct DataPageHubOfManyApps : testing::Test, DataPageRig {
    DataPageHubOfManyApps() {
        for (int number = 0; number < 300; ++number)
            apps.installed.entries.append({.id = QString("org.example.App%1").arg(number, 3, 10, QChar('0')),
                                           .name = QString("Example App %1").arg(number, 3, 10, QChar('0'))});
        apps.permissions.refreshInstalledMacApps();
        page.embedAppsHub("Settings/UniversalAppConnectionsExpandableHub",
                          std::make_unique<AppConnectionsHubModel>(apps.permissions, apps.controller, apps.windows));
    }

    AppRig apps;
};

// As tall as its rows, the table would make every row at once, in one long frame: it makes those in the page's sight.
TEST_F(DataPageHubOfManyApps, TheTableMakesTheRowsThatThePageShows) {
    const ViewHarness view = show();
    bringIntoSight(view, "universal-app-table");
    EXPECT_TRUE(view.find("app-row-org.example.App000"));
    EXPECT_FALSE(view.find("app-row-org.example.App299"));

    QQuickItem* page = view.find("data-dashboard");
    ASSERT_TRUE(page);
    page->setProperty("contentY", page->property("contentHeight").toReal() - page->height());
    EXPECT_TRUE(waitUntil([&] { return view.find("app-row-org.example.App299"); }));
    QQuickItem* table = view.find("universal-app-table");
    EXPECT_GE(table->height() + 0.5, table->property("contentHeight").toReal()) << "every row shows";
}

} // namespace
