#include "Journeys/Desktop.h"
#include "UI/CommandBar/TestBar.h"
#include "UI/Settings/SettingsRig.h"

using namespace std::chrono_literals;

namespace {

const QString title = "Velmora — AI Companion Studio";

/// The shortcut as this desktop grabs it.
struct DesktopShortcut {
    // Separate from the defaults of the rig, so checks on a saved shortcut have to read these.
    Defaults shortcutDefaults;
    HotKeyManager shortcut{shortcutDefaults, GlobalShortcut::forThisDesktop()};
};

struct SettingsOnTheDesktop : testing::Test, DesktopShortcut, SettingsRig {
    // The base that holds the shortcut is listed before SettingsRig, so it is already built when
    // its address is passed on.
    SettingsOnTheDesktop() : SettingsRig(&shortcut) {}

    /// With the mouse, where the item is on the screen.
    void clickOn(const QString& name) {
        QQuickItem* item = nullptr;
        // The search is repeated because the page may still be loading; the last hit is kept in
        // item.
        ASSERT_TRUE(waitUntil([&] { return (item = ViewHarness(*controller.window()).find(name)) != nullptr; }))
            << name.toStdString();
        runEventLoop(100ms); // Until it is painted where the layout put it.
        Desktop::click(item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

TEST_F(SettingsOnTheDesktop, AModelIsDownloadedPausedAndRemovedByClicks) {
    const BrainTier tier = BrainTier::tovan;
    open(SettingsTab::brain);
    ASSERT_TRUE(Desktop::shows(title));

    // The reply stops after 100,000 bytes without ending, which holds the download still at a
    // quarter (100,000 of 400,000) for the check, the picture and the pause.
    hub.breakNextAfter(100'000, StandInReply::Ending::stall);
    clickOn("brain-download-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->state(tier).fraction == 0.25; }));
    Desktop::screenshot("settings-desktop-downloading", title);

    clickOn("brain-pause-tovan");
    // A paused download has no kind of its own here: it counts as not installed.
    ASSERT_TRUE(waitUntil([&] { return store->state(tier).kind == ModelState::Kind::notInstalled; }));
    // Only the next reply was set to stall, so this download runs to its end.
    clickOn("brain-download-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->isReady(tier); }));
    Desktop::screenshot("settings-desktop-ready", title);

    clickOn("brain-remove-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->state(tier).kind == ModelState::Kind::notInstalled; }));
    EXPECT_FALSE(QFileInfo::exists(store->files(tier).first().path()));
}

TEST_F(SettingsOnTheDesktop, ANewShortcutRecordedOnTheGeneralPageOpensTheBar) {
    TestBar bar;
    // Stands in for the app's own wiring from the shortcut to the command bar.
    QObject::connect(&shortcut, &HotKeyManager::pressed, &bar.controller(), [&] { bar.controller().show(true); });
    ASSERT_TRUE(await(shortcut.registerSaved()));
    open(SettingsTab::general);
    ASSERT_TRUE(Desktop::hasKeyboard(title));

    clickOn("general-record-shortcut");
    ASSERT_TRUE(waitUntil([&] { return page<GeneralSettingsModel>()->isRecording(); }));
    Desktop::press("ctrl+alt+k");
    // Key code 40 is K, and option is the Alt key of this desktop.
    const HotKeyCombo recorded{.keyCode = 40, .modifiers = HotKeyCombo::control | HotKeyCombo::option};
    ASSERT_TRUE(waitUntil([&] { return shortcut.combo() == recorded; }));
    EXPECT_EQ(HotKeyCombo::savedOrDefault(shortcutDefaults), recorded);
    Desktop::screenshot("settings-desktop-new-shortcut", title);

    // The same keys that were recorded a moment ago must now open the bar, even though the
    // settings window has the keyboard.
    Desktop::press("ctrl+alt+k");
    EXPECT_TRUE(Desktop::shows("Velmora Command Bar"));
}

TEST_F(SettingsOnTheDesktop, AShortcutThatAnotherProgramHoldsIsRecordedAndRefused) {
    // A grab on a display connection of its own is another program's.
    auto other = GlobalShortcut::forThisDesktop();
    // Has to be held before Velmora records, or there would be nothing to refuse.
    ASSERT_TRUE(await(other->grab({.keysym = "j", .modifiers = Qt::ControlModifier | Qt::AltModifier})));
    int othersPresses = 0;
    QObject::connect(other.get(), &GlobalShortcut::pressed, [&] { ++othersPresses; });
    ASSERT_TRUE(await(shortcut.registerSaved()));
    open(SettingsTab::general);
    ASSERT_TRUE(Desktop::hasKeyboard(title));

    clickOn("general-record-shortcut");
    ASSERT_TRUE(waitUntil([&] { return page<GeneralSettingsModel>()->isRecording(); }));
    Desktop::press("ctrl+alt+j");
    EXPECT_TRUE(
        waitUntil([&] { return page<GeneralSettingsModel>()->recorderNote().contains("is taken by another"); }));
    EXPECT_FALSE(page<GeneralSettingsModel>()->isRecording());
    EXPECT_EQ(othersPresses, 0) << "The other program's action fired while Velmora recorded.";
    // The refused keys were not saved: what is stored, or the default, still equals the
    // combination in use.
    EXPECT_EQ(HotKeyCombo::savedOrDefault(shortcutDefaults), shortcut.combo());
    Desktop::screenshot("settings-desktop-shortcut-taken", title);
}

} // namespace
