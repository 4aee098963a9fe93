/*
 * Checks which apps the permission manager knows, how it finds them by name and which of them it
 * allows. The selection lives in the defaults store and the apps come from a fake list, so the
 * tests change either one behind the manager's back and look at its answers.
 */
#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/AppRig.h"

namespace {

struct Permissions : testing::Test {
    Defaults defaults;
    FakeInstalledApps installed{{
        {.id = "xcode", .name = "Xcode", .categories = {"Development"}},
        {.id = "code", .name = "Visual Studio Code"},
        {.id = "org.example.App", .name = "abacus", .categories = {"Utility"}},
        {.id = "google-chrome", .name = "Google Chrome", .categories = {"WebBrowser"}},
        {.id = "opera", .name = "Opera", .categories = {"WebBrowser"}},
        {.id = "velmora", .name = "VELMORA Beta"},
    }};
    PermissionManager permissions{defaults, installed};
};

TEST_F(Permissions, StoresCoreAppsFirstAndFollowsOtherWriters) {
    EXPECT_FALSE(permissions.isAllowed("Notes"));
    permissions.setSelectedApps({"org.b", BundleID::spotify, "com.a", "com.B", BundleID::finder});
    // Core apps take a fixed order of their own. The rest sort by character code, which puts
    // “com.B” before “com.a”.
    EXPECT_EQ(defaults.strings("selected_apps"),
              QStringList({BundleID::finder, BundleID::spotify, "com.B", "com.a", "org.b"}));

    // Written past the manager, which must answer from the store and not from a remembered
    // selection.
    AppAccessStore::save(defaults, {BundleID::notes, "code"});
    EXPECT_TRUE(permissions.isAllowed("com.apple.Notes"));
    EXPECT_FALSE(permissions.isAllowed("Finder"));

    permissions.enableAll();
    EXPECT_EQ(defaults.strings("selected_apps").size(), 9);
    // Enabling all replaces the selection with the nine core apps, so “code” loses its permission.
    EXPECT_FALSE(permissions.isAllowed("code"));
}

TEST_F(Permissions, FindsAppsByNameAliasAndIdentifier) {
    // Part of a name can suffice, as “studio” does, but “vs” does not. The program's own entry is
    // never offered.
    const std::pair<QString, QString> cases[] = {
        {"Safari.app", BundleID::safari},
        {" SAFARI ", BundleID::safari},
        {"com.apple.notes", BundleID::notes},
        {"apple notes", BundleID::notes},
        {"timer", BundleID::clock},
        {"terminal", BundleID::terminal},
        {"com.google.Chrome", "google-chrome"},
        {"vscode", "code"},
        {"studio", "code"},
        {"org.example.App", "org.example.App"},
        {"vs", ""},
        {".app", ""},
        {"velmora", ""},
    };
    for (const auto& [name, bundleID] : cases)
        EXPECT_EQ(permissions.find(name).value_or(AccessibleApp()).bundleID, bundleID) << name;
}

TEST_F(Permissions, ListsCoreAppsFirstAndBindsThemToDefaultHandlers) {
    // Chrome comes first in the list, so Opera can only win through the handler.
    installed.handlers["x-scheme-handler/https"] = "opera";
    permissions.refreshInstalledMacApps();
    QStringList others;
    // Skips the nine core apps.
    for (const DiscoveredMacApp& app : permissions.discoveredMacApps().mid(9))
        others.append(app.name);
    EXPECT_EQ(others.join(", "), "abacus, Clock, Google Chrome, Opera, Terminal, Visual Studio Code, Xcode");
    EXPECT_EQ(permissions.discovered(BundleID::safari)->entry->id, "opera");
    EXPECT_EQ(permissions.discovered("xcode")->categoryLabel, "Developer Tools");
    // Available without any installed program, unlike Mail, which needs one.
    EXPECT_TRUE(permissions.discovered(BundleID::notes)->isAvailable());
    EXPECT_FALSE(permissions.discovered(BundleID::mail)->isAvailable());
}

} // namespace
