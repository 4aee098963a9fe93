#include "Journeys/RunningApp.h"

using namespace std::chrono_literals;

namespace {

const QString& settingsWindow = RunningApp::settingsWindow;

/// A place in the settings window at its first size, where the General page shows it.
QPoint inSettings(QPoint place) {
    return Desktop::geometry(settingsWindow).topLeft() + place;
}

const QPoint popupPill{293, 147};
const QPoint recordShortcutButton{691, 323};

TEST(SettingsJourney, ANewShortcutFromTheSettingsWindowOpensTheBar) {
    StandInServer backend; // Which knows of no newer release.
    backend.on("/rest/v1/app_versions", StandInReply::json(QJsonArray()));
    const ScopedEnvironment root("VELMORA_URL_BACKEND", backend.url().toString());
    const ScopedEnvironment key("SUPABASE_ANON_KEY", "test-anon-key");
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start();
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Record Shortcut"));
    Desktop::screenshot("journey-settings-general", settingsWindow);

    Desktop::click(inSettings(recordShortcutButton));
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Press new shortcut"));
    Desktop::press("ctrl+alt+k");
    EXPECT_TRUE(waitUntil([] { return RunningApp::storedDefault("velmora.hotkey.combo").isObject(); }));
    EXPECT_EQ(RunningApp::storedDefault("velmora.hotkey.combo").toObject(),
              (QJsonObject{{"keyCode", 40}, {"modifiers", 0x1800}}));

    RunningApp::openBar("ctrl+alt+k");
    EXPECT_TRUE(Desktop::showsText(RunningApp::bar, "anything")); // Painted: "Ask Velmora anything…"
    Desktop::screenshot("journey-new-shortcut-bar", RunningApp::bar);
}

TEST(SettingsJourney, ASecondStartBringsTheWindowBackWhichOpensTheBar) {
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start();
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Record Shortcut"));
    Desktop::press("alt+F4"); // The window manager asks it to close.
    ASSERT_TRUE(Desktop::hides(settingsWindow));

    Desktop::run(Sandbox::buildPath("bin/Velmora"), {}); // It hands over to the first and ends.
    ASSERT_TRUE(Desktop::hasKeyboard(settingsWindow));
    ASSERT_TRUE(Desktop::showsText(settingsWindow, "Record Shortcut"));

    Desktop::click(inSettings(popupPill));
    EXPECT_TRUE(Desktop::hasKeyboard(RunningApp::bar));
}

} // namespace
