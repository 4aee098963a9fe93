#include "PageHarness.h"
#include "TestSupport/TestSettings.h"
#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/AppRig.h"
#include "UI/Settings/AppConnectionsHubModel.h"
#include "UI/Settings/AppPermissionsModel.h"

#include <QDirIterator>

namespace {

DiscoveredMacApp app(const QString& name, const QString& bundleID, const QString& category, bool isCore = false) {
    return {.name = name, .bundleID = bundleID, .categoryLabel = category, .isCoreApp = isCore};
}

TEST(FilteredApps, KeepTheDiscoveredOrderAndMatchNameIdentifierOrCategory) {
    const QList<DiscoveredMacApp> apps{app("Notes", BundleID::notes, "Productivity", true),
                                       app("Visual Studio Code", "com.visualstudio.code.oss", "Development"),
                                       app("Rhythmbox", "org.gnome.Rhythmbox3", "Music"),
                                       app("Calculator", "org.gnome.Calculator", "Utility")};
    const QSet<QString> connected{BundleID::notes, "org.gnome.Calculator", "com.example.gone"};
    const auto names = [&](AppFilterMode mode, const QString& text) {
        QStringList found;
        for (const auto& row : filteredApps(apps, connected, mode, text))
            found << row.name;
        return found.join(", ");
    };
    using enum AppFilterMode;
    EXPECT_EQ(names(allInstalled, "   "), "Notes, Visual Studio Code, Rhythmbox, Calculator");
    EXPECT_EQ(names(allInstalled, "CODE"), "Visual Studio Code");
    EXPECT_EQ(names(allInstalled, "gnome"), "Rhythmbox, Calculator");
    EXPECT_EQ(names(allInstalled, " music "), "Rhythmbox");
    EXPECT_EQ(names(allInstalled, "inspect"), ""); // The capability summary is not searched.
    EXPECT_EQ(names(connectedOnly, ""), "Notes, Calculator");
    EXPECT_EQ(names(otherApps, ""), "Visual Studio Code, Rhythmbox, Calculator");
    EXPECT_EQ(names(otherApps, "music"), "Rhythmbox");
    EXPECT_EQ(names(connectedOnly, "rhythm"), "");
}

QStringList filesUnder(const QString& folder) {
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << it.next();
    return files;
}

struct PermissionsPage : testing::Test, TestSettings {
    PermissionsPage() {
        model.pageShown();
        // It builds a part a frame.
        EXPECT_TRUE(waitUntil([this] { return view.find("app-permissions-page")->property("isBuilt").toBool(); }));
    }

    bool shows(const QString& text) const {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    QSet<QString> stored() const { return AppAccessStore::load(rig.store); }

    AppRig rig;
    AppPermissionsModel model{settings, rig.permissions, rig.controller, rig.windows};
    ViewHarness view = showPage("AppPermissionsView", model);
};

TEST_F(PermissionsPage, TheGridAndTheListSwitchTheSameStoredApps) {
    ASSERT_TRUE(shows("· 0 of 9 enabled"));
    clickInSight(view, "bento-tile-" + BundleID::notes);
    EXPECT_EQ(stored(), QSet{BundleID::notes});
    EXPECT_TRUE(view.find("list-toggle-" + BundleID::notes)->property("isOn").toBool());
    EXPECT_TRUE(shows("· 1 of 9 enabled"));
    clickInSight(view, "list-toggle-" + BundleID::mail);
    EXPECT_TRUE(view.find("bento-toggle-" + BundleID::mail)->property("isOn").toBool());
    clickInSight(view, "bento-toggle-" + BundleID::notes);
    EXPECT_EQ(stored(), QSet{BundleID::mail});

    // An app allowed in the table is not a core app: the count stays, and Enable All leaves it out.
    model.hub()->setSearchText("fire");
    clickInSight(view, "app-toggle-firefox");
    EXPECT_TRUE(stored().contains("firefox"));
    EXPECT_TRUE(shows("· 1 of 9 enabled"));
    EXPECT_TRUE(shows("2 CONNECTED · "));
    clickInSight(view, "permissions-enable-all");
    EXPECT_EQ(stored().size(), 9);
    EXPECT_FALSE(stored().contains("firefox"));
    EXPECT_FALSE(view.find("app-toggle-firefox")->property("isOn").toBool());
    savePagePictures(view, "app_permissions_page");
    model.hub()->setSearchText("");
    savePagePictures(view, "app_permissions_hub", "universal-app-table");

    clickInSight(view, "permissions-disable-all");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(rig.store.contains(AppAccessStore::key));
    EXPECT_TRUE(shows("· 0 of 9 enabled"));
}

TEST_F(PermissionsPage, AnAppIsNotInstalledOnlyWhenNothingPlaysIt) {
    QStringList missing;
    for (const QVariant& app : model.coreApps()) {
        const QVariantMap row = app.toMap();
        if (!row["isInstalled"].toBool())
            missing << row["name"].toString();
    }
    // Notes, Calendar and Reminders are files of Velmora's own; the browser plays Safari.
    EXPECT_EQ(missing, QStringList({"Finder", "Photos", "Messages", "Spotify", "Mail"}));
    ASSERT_TRUE(shows("Notes"));
    EXPECT_EQ(view.visibleText().count("Not installed"), missing.size());
}

TEST_F(PermissionsPage, ThePolicyLineFollowsTheSetting) {
    ASSERT_TRUE(shows("ALWAYS ASK (DEFAULT)"));
    model.setFilePolicy("never_ask");
    EXPECT_EQ(settings.filePermissionMode(), FileDownloadAndDeletePermissionMode::neverAsk);
    EXPECT_TRUE(shows("NEVER ASK"));
    EXPECT_EQ(view.find("file-permission-mode-detail")->childItems().first()->property("name"), "bolt.shield");
}

TEST_F(PermissionsPage, TheTableSearchesFiltersAndShowsTheConnectedApps) {
    ASSERT_TRUE(view.find("app-row-firefox"));
    EXPECT_FALSE(view.find("universal-app-connections-strip"));
    clickInSight(view, "universal-app-search");
    view.type("FIRE");
    EXPECT_TRUE(waitUntil([&] { return !view.find("app-row-slack"); }));
    EXPECT_TRUE(view.find("app-row-firefox"));
    clickInSight(view, "universal-app-search-clear");
    EXPECT_TRUE(waitUntil([&] { return view.find("app-row-slack"); }));

    clickInSight(view, "app-toggle-slack");
    EXPECT_TRUE(view.find("connected-chip-slack"));
    model.hub()->setFilterMode("Connected Only");
    EXPECT_TRUE(waitUntil([&] { return !view.find("app-row-firefox"); }));
    clickInSight(view, "app-toggle-slack");
    EXPECT_TRUE(waitUntil([&] { return !view.find("app-row-slack"); }));
    EXPECT_FALSE(view.find("universal-app-connections-strip"));
}

TEST_F(PermissionsPage, LookIntoAndControlOnlyInspectOrActivateTheRowsApp) {
    const QStringList before = filesUnder(Sandbox::path());
    for (const QString& bundleID : {BundleID::notes, BundleID::reminders, BundleID::mail, BundleID::messages}) {
        model.hub()->setSearchText(bundleID);
        clickInSight(view, "app-look-into-" + bundleID);
        clickInSight(view, "app-control-" + bundleID);
    }
    EXPECT_TRUE(waitUntil([&] { return rig.permissions.selectedApps().size() == 4; }));
    EXPECT_EQ(filesUnder(Sandbox::path()), before);
    // Opening Notes shows its folder; nothing is drafted.
    for (const QUrl& opened : rig.workspace.opened)
        EXPECT_TRUE(opened.isLocalFile()) << opened.toString().toStdString();

    rig.windows.windows = {{.id = 7, .title = "general", .instanceName = "slack", .className = "Slack"}};
    model.hub()->setSearchText("slack");
    clickInSight(view, "app-look-into-slack");
    ASSERT_TRUE(shows("Looked into Slack")) << rig.permissions.lastAppInspectionStatus().toStdString();
    EXPECT_TRUE(view.find("app-running-slack"));
    EXPECT_TRUE(view.find("connected-chip-slack"));
    clickInSight(view, "app-control-slack");
    EXPECT_TRUE(shows("Connected to Slack and brought it to the front."));
    clickInSight(view, "universal-app-status-dismiss");
    EXPECT_TRUE(waitUntil([&] { return !view.find("universal-app-status"); }));
    EXPECT_EQ(rig.permissions.lastAppInspectionStatus(), "");
}

} // namespace
