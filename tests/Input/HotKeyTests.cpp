#include "Input/FakeShortcut.h"
#include "TestSupport/Testing.h"

#include <QKeyEvent>

TEST(HotKeyCombo, RecordsKeysAndLabelsThem) {
    const auto all = Qt::MetaModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    const std::tuple<int, Qt::KeyboardModifiers, quint32, QString> cases[] = {
        {Qt::Key_K, all, 45, "⌃ ⌥ ⇧ ⌘ K"},
        {Qt::Key_Z, Qt::AltModifier, 29, "⌥ Z"}, // A German keyboard.
        {Qt::Key_Exclam, Qt::ShiftModifier | Qt::AltModifier, 10, "⌥ ⇧ 1"},
        {Qt::Key_Backslash, Qt::MetaModifier, 51, "⌘ Key 42"},
        {Qt::Key_F12, {}, 96, "F12"},
        {Qt::Key_K, {}, 45, ""},
        {Qt::Key_Escape, Qt::AltModifier, 9, ""},
        {Qt::Key_Shift, Qt::ShiftModifier, 50, ""},
    };
    for (const auto& [key, modifiers, scanCode, display] : cases) {
        const auto combo = HotKeyCombo::from(QKeyEvent(QEvent::KeyPress, key, modifiers, scanCode, 0, 0));
        EXPECT_EQ(combo ? combo->display() : "", display);
    }
}

TEST(HotKeyCombo, ADamagedOneGivesTheDefault) {
    Defaults defaults;
    for (const QJsonValue& stored : {QJsonValue("junk"), QJsonValue(QJsonObject{{"keyCode", 3}})}) {
        defaults.set("velmora.hotkey.combo", stored);
        EXPECT_EQ(HotKeyCombo::savedOrDefault(defaults).display(), "⌥ Z");
    }
}

TEST(HotKeyManager, ARefusedShortcutIsNotSavedAndTheOldOneGoesOnWorking) {
    Defaults defaults;
    TestHotKeys keys(defaults);
    const HotKeyCombo f5{96, 0};
    EXPECT_TRUE(await(keys.manager.registerCombo(f5, true)));
    keys.desktop->taken = {"space"};
    EXPECT_FALSE(await(keys.manager.registerCombo({49, HotKeyCombo::control}, true)));
    EXPECT_EQ(HotKeyCombo::savedOrDefault(defaults), f5);
    EXPECT_EQ(keys.manager.combo(), f5);
    EXPECT_EQ(keys.desktop->grabbed, "F5");
    EXPECT_FALSE(keys.manager.isUnavailable());

    keys.desktop->taken = {"F5"};
    EXPECT_FALSE(await(keys.manager.registerSaved()));
    EXPECT_TRUE(keys.manager.isUnavailable());
}

TEST(HotKeyManager, AHoldEndsOnceByTheWatchdogOrByUnregistering) {
    Defaults defaults;
    TestHotKeys keys(defaults);
    const HoldLog log(keys.manager);
    keys.desktop->modifiers = Qt::NoModifier;
    Q_EMIT keys.desktop->pressed();
    Q_EMIT keys.desktop->pressed();
    ASSERT_TRUE(waitUntil([&] { return log.events == "PR"; }));
    Q_EMIT keys.desktop->released();

    Q_EMIT keys.desktop->pressed();
    keys.manager.unregister();
    EXPECT_EQ(log.events, "PRPR");
}

TEST(HotKeyManager, NamesKeysOnlyWhereHoldingThemTalks) {
    Defaults defaults;
    TestHotKeys keys(defaults);
    const struct {
        const char* desktop;
        QString bound;
        bool awaits;
        bool offersNone;
        QByteArrayList taken;
        QString hint;
    } cases[] = {
        {"grabs the keys", "", false, false, {}, "Hold Option Z"},
        {"bound keys of its own", "Ctrl+Alt+V", false, false, {}, "Hold Ctrl Alt V"},
        {"awaits the user's keys", "", true, false, {}, ""},
        {"refused the keys", "", false, false, {"z"}, ""},
        {"offers no shortcut", "", false, true, {}, "Tap your desktop's shortcut"},
    };
    for (const auto& [desktop, bound, awaits, offersNone, taken, hint] : cases) {
        keys.desktop->bound = bound;
        keys.desktop->awaits = awaits;
        keys.desktop->offersNone = offersNone;
        keys.desktop->taken = taken;
        int changes = 0;
        const auto counting = QObject::connect(&keys.manager, &HotKeyManager::keysChanged, [&] { ++changes; });
        (void)await(keys.manager.registerSaved());
        QObject::disconnect(counting);
        EXPECT_EQ(keys.manager.spokenTalkHint(), hint) << desktop;
        EXPECT_EQ(keys.manager.keysTalk(), hint.startsWith("Hold")) << desktop;
        if (desktop != cases[0].desktop)
            EXPECT_GT(changes, 0) << desktop << ": the texts that name the keys are not told";
    }
}
