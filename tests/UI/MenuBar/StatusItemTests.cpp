/*
 * Drives the tray item's controller against a fake desktop and reads back what the user would see:
 * tooltip, menu entries and About text. A test sets the fake's answer first, then registers a
 * shortcut, because the wording follows the outcome of the registration. The menu is read through
 * a helper that announces its opening each time, so entries reflect the state at that moment.
 */
#include "Input/FakeShortcut.h"
#include "Pipeline/AppState.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"
#include "UI/MenuBar/StatusItemController.h"

namespace {

/// Qt warns that the offscreen platform has no tray.
struct NoTray {
    // As a base listed before the fixture's members, this runs before the controller exists, so
    // the warning is already allowed when the tray item is shown.
    NoTray() { Warnings::allow("systemTrayWindowChanged"); }
};

struct StatusItem : testing::Test, NoTray, TestSettings {
    AppState state{defaults};
    TestHotKeys hotKeys{defaults};
    StatusItemController controller{state, settings, hotKeys.manager};

    StatusItem() { controller.show(); }

    /// Opens the menu anew.
    QAction& item(const QString& title) {
        // Announcing the menu lets the controller bring its entries up to date before they are
        // searched. Titles must match exactly, and a missing one throws, which fails the test; a
        // lookup thus also proves the wording. Look an entry up again after a change.
        Q_EMIT controller.menu().aboutToShow();
        for (QAction* action : controller.menu().actions()) {
            if (action->text() == title)
                return *action;
        }
        throw std::runtime_error("No item " + title.toStdString());
    }
};

TEST_F(StatusItem, ShowsTheRealShortcut) {
    EXPECT_EQ(item("Show Command Bar").shortcut(), QKeySequence("Alt+Z"));
    ASSERT_TRUE(await(hotKeys.manager.registerCombo({96, 0}, false)));
    EXPECT_EQ(controller.statusItem().toolTip(), "Velmora — hold F5 to talk");
    EXPECT_EQ(item("Show Command Bar").shortcut(), QKeySequence("F5"));

    // The same combination that worked above is now refused, and the tooltip must name the key
    // that failed.
    hotKeys.desktop->taken = {"F5"};
    EXPECT_FALSE(await(hotKeys.manager.registerCombo({96, 0}, false)));
    EXPECT_EQ(controller.statusItem().toolTip(), "Velmora — the shortcut F5 is unavailable");
}

TEST_F(StatusItem, NamesNoKeysWhereTheDesktopGivesVelmoraNone) {
    const QString sidekick = "Your on-device AI sidekick.\n";
    EXPECT_EQ(controller.aboutText(), sidekick + "Hold ⌥ Z anywhere to talk.");
    // The desktop bound other keys than those asked for, and words them its own way.
    hotKeys.desktop->bound = "Ctrl+Alt+V";
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    EXPECT_EQ(controller.statusItem().toolTip(), "Velmora — hold Ctrl Alt V to talk");
    EXPECT_EQ(controller.aboutText(), sidekick + "Hold Ctrl Alt V anywhere to talk.");

    // Registration succeeds here although the desktop has given no keys yet, so success alone
    // doesn't mean there is a shortcut to name.
    hotKeys.desktop->bound.clear();
    hotKeys.desktop->awaits = true;
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    EXPECT_EQ(controller.statusItem().toolTip(), "Velmora — choose the shortcut's keys in your desktop's settings");
    EXPECT_TRUE(item("Show Command Bar").shortcut().isEmpty());
    EXPECT_EQ(controller.aboutText(), sidekick + "Choose the shortcut's keys in your desktop's settings.");

    // The awaiting flag is still set, so this also shows that a desktop offering no shortcuts
    // takes precedence.
    hotKeys.desktop->offersNone = true;
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_EQ(controller.statusItem().toolTip(), "Velmora — tap your desktop's shortcut to talk");
    EXPECT_TRUE(item("Show Command Bar").shortcut().isEmpty());
    EXPECT_EQ(controller.aboutText(), sidekick + "Tap your desktop's shortcut to talk.");

    hotKeys.desktop->offersNone = false;
    hotKeys.desktop->awaits = false;
    // The fake knows the saved ⌥ Z by its key alone, "z".
    hotKeys.desktop->taken = {"z"};
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_EQ(controller.aboutText(), sidekick + "The shortcut ⌥ Z is unavailable: choose another in Settings.");

    // The longest of them fits the About window whole.
    ViewHarness about("MenuBar/AboutWindow", {{"about", controller.aboutText()}});
    about.window().show();
    EXPECT_TRUE(waitUntil([&] { return about.visibleText().contains("choose another in Settings."); }));
    // Items without a "truncated" or "text" property give an empty value and pass. For those with
    // text, the bottom edge in scene coordinates must lie inside the window: an item at y 100 and
    // 20 high ends at 120.
    for (QQuickItem* item : about.window().contentItem()->findChildren<QQuickItem*>()) {
        EXPECT_FALSE(item->property("truncated").toBool()) << item->property("text").toString().toStdString();
        if (!item->property("text").toString().isEmpty())
            EXPECT_LE(item->mapToScene({0, item->height()}).y(), about.window().height())
                << item->property("text").toString().toStdString();
    }
    about.savePicture("about-shortcut-unavailable");
}

TEST_F(StatusItem, TheCoPilotCanBeResumedOnlyWhileItIsSwitchedOn) {
    // The entry's title tells the state as well: switched off it reads Resume but is disabled,
    // running it reads Pause and is checked, and paused it reads Resume and can be chosen.
    EXPECT_FALSE(item("Resume Co-Pilot Watching").isEnabled());
    settings.setCoPilotEnabled(true);
    EXPECT_TRUE(item("Pause Co-Pilot Watching").isChecked());
    settings.setCoPilotPaused(true);
    EXPECT_TRUE(item("Resume Co-Pilot Watching").isEnabled());
}

TEST_F(StatusItem, ChangesTheModeAndLaunchAtLogin) {
    item("Debater").trigger();
    EXPECT_EQ(state.mode(), AssistantMode::debater);
    EXPECT_FALSE(item("Assistant").isChecked());
    // Two triggers switch the setting on and off again, so it ends as it began.
    for (const bool expected : {true, false}) {
        item("Launch at Login").trigger();
        EXPECT_EQ(item("Launch at Login").isChecked(), expected);
    }
}

} // namespace
