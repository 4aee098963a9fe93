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

} // namespace
