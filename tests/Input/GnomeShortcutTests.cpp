#include "Input/DesktopShortcut.h"
#include "TestSupport/Testing.h"

#include <QProcess>

#include <gio/gio.h>

namespace {

/// A session bus of the test's own, on which dconf keeps its settings in the sandbox's home.
struct PrivateSettingsBus {
    PrivateSettingsBus() {
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        EXPECT_TRUE(daemon.waitForReadyRead(5000));
        address.emplace("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(daemon.readLine()).trimmed());
    }
    ~PrivateSettingsBus() {
        // GLib's shared connection ends the process when its bus goes, unless told otherwise.
        if (GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
            g_dbus_connection_set_exit_on_close(connection, false);
            g_object_unref(connection);
        }
        daemon.terminate();
        daemon.waitForFinished();
    }

    /// What `gsettings` itself reads, as a user's shell would.
    static QString read(const QString& schema, const QString& key) {
        QProcess gsettings;
        gsettings.start("gsettings", {"get", schema, key});
        gsettings.waitForFinished();
        return QString::fromUtf8(gsettings.readAllStandardOutput()).trimmed();
    }

    ScopedEnvironment gnome{"XDG_CURRENT_DESKTOP", "ubuntu:GNOME"};
    ScopedEnvironment backend{"GSETTINGS_BACKEND", "dconf"};
    QProcess daemon;
    std::optional<ScopedEnvironment> address;
};

TEST(DesktopShortcut, GivesTheKeysAsGnomeWritesThem) {
    const std::pair<HotKeyCombo, QString> cases[] = {
        {{}, "<Alt>z"},
        {{49, HotKeyCombo::control | HotKeyCombo::command}, "<Control><Super>space"},
        {{97, 0}, "F6"},
        {{45, HotKeyCombo::option | HotKeyCombo::shift}, "<Alt><Shift>n"},
    };
    for (const auto& [combo, accelerator] : cases)
        EXPECT_EQ(DesktopShortcut::acceleratorOf(combo), accelerator) << combo.display().toStdString();
    EXPECT_EQ(DesktopShortcut::acceleratorOf({4242, 0}), std::nullopt);
}

TEST(DesktopShortcut, IsOnlyAddedOnGnome) {
    for (const char* desktop : {"KDE", "XFCE", ""}) {
        const ScopedEnvironment current("XDG_CURRENT_DESKTOP", desktop);
        EXPECT_EQ(DesktopShortcut::whyNotAddable(), "Only GNOME's shortcuts can be added for you.") << desktop;
    }
}

TEST(DesktopShortcut, IsAddedToGnomesCustomShortcutsAndRemovedAgain) {
    const PrivateSettingsBus bus;
    const QString list = "org.gnome.settings-daemon.plugins.media-keys";
    const QString entry = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:"
                          "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/velmora/";
    ASSERT_EQ(DesktopShortcut::whyNotAddable(), "");
    DesktopShortcut shortcut;
    EXPECT_FALSE(shortcut.isAdded());

    // The user's own shortcuts stay as they are.
    ASSERT_EQ(QProcess::execute("gsettings", {"set", list, "custom-keybindings", "['/mine/']"}), 0);
    ASSERT_TRUE(shortcut.add({}));
    EXPECT_TRUE(shortcut.isAdded());
    EXPECT_EQ(PrivateSettingsBus::read(list, "custom-keybindings"),
              "['/mine/', '/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/velmora/']");
    EXPECT_EQ(PrivateSettingsBus::read(entry, "binding"), "'<Alt>z'");
    EXPECT_THAT(PrivateSettingsBus::read(entry, "command"), HasText("--toggle-listening"));
    EXPECT_TRUE(QFile::exists(Sandbox::path(".config/dconf/user")));

    // Other keys change the entry rather than adding a second.
    ASSERT_TRUE(shortcut.add({97, 0}));
    EXPECT_EQ(PrivateSettingsBus::read(entry, "binding"), "'F6'");
    EXPECT_THAT(PrivateSettingsBus::read(list, "custom-keybindings").count("velmora"), 1);

    ASSERT_TRUE(shortcut.remove());
    EXPECT_FALSE(shortcut.isAdded());
    EXPECT_EQ(PrivateSettingsBus::read(list, "custom-keybindings"), "['/mine/']");
    EXPECT_EQ(PrivateSettingsBus::read(entry, "binding"), "''");
    EXPECT_TRUE(shortcut.remove());
}

TEST(DesktopShortcut, IsNotAddedOverKeysThatOneOfTheUsersOwnShortcutsHas) {
    const PrivateSettingsBus bus;
    const QString list = "org.gnome.settings-daemon.plugins.media-keys";
    const QString mine = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:/mine/";
    ASSERT_EQ(QProcess::execute("gsettings", {"set", list, "custom-keybindings", "['/mine/']"}), 0);
    ASSERT_EQ(QProcess::execute("gsettings", {"set", mine, "name", "Screenshot Area"}), 0);
    DesktopShortcut shortcut;

    // However GTK spells them, they are the same keys.
    for (const char* keys : {"<Alt>z", "<Mod1>Z", "<Primary><Alt>z"}) {
        ASSERT_EQ(QProcess::execute("gsettings", {"set", mine, "binding", keys}), 0);
        const HotKeyCombo combo =
            QString(keys).contains("Primary")
                ? HotKeyCombo{.keyCode = 6, .modifiers = HotKeyCombo::option | HotKeyCombo::control}
                : HotKeyCombo{};
        const auto added = shortcut.add(combo);
        ASSERT_FALSE(added) << keys;
        EXPECT_EQ(added.error().message,
                  "Your shortcut “Screenshot Area” already uses " + combo.display() +
                      " in GNOME's keyboard settings, so Velmora's was not added. Add the command there with other "
                      "keys, or give “Screenshot Area” other keys first.");
        EXPECT_FALSE(shortcut.isAdded()) << keys;
    }
    EXPECT_EQ(PrivateSettingsBus::read(list, "custom-keybindings"), "['/mine/']");

    // Other keys of the user's are no hindrance, and Velmora's own entry may change its keys.
    ASSERT_EQ(QProcess::execute("gsettings", {"set", mine, "binding", "<Alt>x"}), 0);
    ASSERT_TRUE(shortcut.add({}));
    ASSERT_TRUE(shortcut.add({}));
    EXPECT_TRUE(shortcut.isAdded());
}

} // namespace
