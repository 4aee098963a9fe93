#include "UI/Settings/SettingsRig.h"

#include <QClipboard>
#include <QKeyEvent>

namespace {

// A combination made without arguments is ⌥ Z. It is also what registerSaved() grabs when nothing
// is stored, as the refusal test shows.
const HotKeyCombo optionZ;
// The recorder takes this key without a modifier, though it refuses a bare Z. Key codes are not
// Qt's: pressing Qt::Key_F5 must give 96, and Qt::Key_K gives 40.
const HotKeyCombo f5{.keyCode = 96, .modifiers = 0};
const HotKeyCombo controlK{.keyCode = 40, .modifiers = HotKeyCombo::control};

// The rig is a base, so it is complete when the view's initialiser opens the window on it.
struct GeneralPageTest : testing::Test, SettingsRig {
    ViewHarness view = open(SettingsTab::general);

    GeneralSettingsModel& general() const { return *page<GeneralSettingsModel>(); }

    // Nothing is waited for: recording must have begun and the grab must be gone when the click
    // returns. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void record() {
        view.click("general-record-shortcut");
        ASSERT_TRUE(general().isRecording());
        EXPECT_EQ(hotKeys.desktop->grabbed, "") << "Push-to-talk is off while recording";
    }

    // Undefined as long as no combination was saved. HotKeyCombo::savedOrDefault() cannot tell
    // that from a stored ⌥ Z.
    QJsonValue storedCombo() const { return defaults.value("velmora.hotkey.combo"); }
};

TEST_F(GeneralPageTest, TheRecorderTakesOnlyACombinationAndSavesIt) {
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    record();
    view.press(Qt::Key_Z);
    EXPECT_TRUE(general().isRecording()) << "A key without a modifier is not a shortcut";
    // The last argument marks the event as an automatic repeat. Control and K are taken at the end
    // of this test, so here only that mark can be why the recorder goes on.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier, "k", true);
    QCoreApplication::sendEvent(&view.window(), &repeat);
    EXPECT_TRUE(general().isRecording()) << "An automatic repeat is never taken";

    view.press(Qt::Key_F5);
    EXPECT_TRUE(waitUntil([&] { return hotKeys.manager.combo() == f5; }));
    EXPECT_FALSE(general().isRecording());
    EXPECT_EQ(HotKeyCombo::savedOrDefault(defaults), f5);
    EXPECT_EQ(hotKeys.desktop->grabbed, "F5");

    // A second recording replaces the first, both in the manager and in the defaults.
    record();
    view.press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return hotKeys.manager.combo() == controlK; }));
    EXPECT_THAT(view.visibleText(), HasText("Tap ⌃ K to pop up the Command Bar for typing, or keep holding ⌃ K"));
    EXPECT_EQ(HotKeyCombo::savedOrDefault(defaults), controlK);
}

TEST_F(GeneralPageTest, ARefusedShortcutKeepsTheWorkingOneAndSaysSo) {
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    hotKeys.desktop->taken = {"k"};
    record();
    view.press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return !general().recorderNote().isEmpty(); }));
    EXPECT_THAT(view.visibleText(), HasText("⌃ K is taken by another app. Kept ⌥ Z."));
    EXPECT_EQ(hotKeys.manager.combo(), optionZ);
    EXPECT_EQ(hotKeys.desktop->grabbed, "z");
    // The kept shortcut was the default and had never been stored; a refusal must not write it
    // either.
    EXPECT_TRUE(storedCombo().isUndefined());
}

TEST_F(GeneralPageTest, EveryOtherWayOutOfRecordingBringsTheSavedShortcutBack) {
    // Key code 7 is x. As it is not the default's z, a grab of "x" can only come from the stored
    // combination. Nothing registers it beforehand, so in the first round it is leaving the
    // recorder that grabs it.
    HotKeyCombo{.keyCode = 7, .modifiers = HotKeyCombo::option}.save(defaults);
    const QJsonValue saved = storedCombo();
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"Escape", [&] { view.press(Qt::Key_Escape); }},
        {"Cancel", [&] { general().cancelRecording(); }},
        {"another section", [&] { view.click("main-bar-your-data"); }},
        {"closing the window", [&] { controller.window()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        // One of the ways ends on another section, so each round returns to the general page
        // before it records.
        controller.show(SettingsTab::general);
        record();
        leave();
        EXPECT_TRUE(waitUntil([&] { return hotKeys.desktop->grabbed == "x"; })) << way;
        EXPECT_EQ(storedCombo(), saved) << way;
    }
}

TEST_F(GeneralPageTest, TheSummaryTellsOnlyWhatIsTrue) {
    EXPECT_THAT(view.visibleText(), HasText("Synced"));
    // Without a flush both entries stay in the queue, and the page has a count of 2 to show.
    uploads.enqueueWithoutFlush({.userName = "Ada"});
    uploads.enqueueWithoutFlush({.userName = "Grace"});
    EXPECT_THAT(view.visibleText(), HasText("2 queued"));

    // No neural voice has been found, and nothing has spoken yet: the voice that would speak, not the neural one.
    EXPECT_THAT(view.visibleText(), HasText("Voice Output\nSystem Voice"));
    settings.setSpeakReplies(false);
    EXPECT_THAT(view.visibleText(), HasText("Voice Output\nMuted"));

    // The offer takes the place of the button that checks for updates, so that button must be
    // gone.
    updater.previewAvailableUpdate("v1.2.0", "7", "Faster.");
    EXPECT_THAT(view.visibleText(), HasText("Update to v1.2.0"));
    EXPECT_FALSE(view.find("general-check-for-updates"));
}

TEST_F(GeneralPageTest, TheCoPilotRowTellsWhatIsWatchedAndPreviewsThePill) {
    EXPECT_THAT(view.visibleText(), HasText("Watches your project folder and offers to tidy it"));
    // Made before the switch is clicked, so that there is a folder to watch.
    QDir().mkpath(coPilot.watchedDirectory());
    view.click("general-copilot-enabled");
    EXPECT_TRUE(coPilot.isMonitoring());
    // The name comes from the rig's window list, which the co-pilot samples every 50 milliseconds;
    // hence the wait.
    EXPECT_TRUE(waitUntil([&] { return coPilot.activeWindowSummary() == "Gedit · Active Workspace"; }));
    EXPECT_THAT(view.visibleText(), HasText("Watching ~/Downloads · Gedit · Active Workspace"));
    coPilot.togglePauseWatching();
    EXPECT_THAT(view.visibleText(), HasText("Paused · ~/Downloads is not watched"));

    // Even paused, the preview shows the offer for the folder, counting every loose file.
    Sandbox::write(Sandbox::path("Downloads/notes.md"), "loose\n");
    // The file written just above is the one loose file, so the offer counts 1.
    view.click("general-copilot-preview");
    ASSERT_TRUE(coPilot.isWhisperVisible());
    EXPECT_EQ(coPilot.currentSuggestion()->message, "Organize 1 loose project files into clean folders?");
}

TEST_F(GeneralPageTest, AFailedUpdateCheckAndAFailedLoginItemShow) {
    await(updater.checkForUpdates(true));
    EXPECT_THAT(view.visibleText(), HasText("No backend is configured in this build."));
    EXPECT_THAT(view.visibleText(), testing::Not(HasText("failed")))
        << "A build without a backend is not a broken check";
    // Now a backend is set, but nothing is expected to answer there, so the check itself fails.
    // The text is matched only up to the colon, as the reason after it is the network's own.
    useBackend(QUrl("http://127.0.0.1:9"));
    await(updater.checkForUpdates(true));
    EXPECT_THAT(view.visibleText(), HasText("Update check failed: "));

    // The rig hands this text back as the error and leaves launchesAtLogin as it was, so the
    // switch must stay off.
    loginItemFailure = "The autostart folder is read-only.";
    view.click("general-launch-at-login");
    EXPECT_FALSE(general().launchAtLogin());
    EXPECT_THAT(view.visibleText(), HasText("The autostart folder is read-only."));

    // With the failure cleared, the same click goes through.
    loginItemFailure.reset();
    view.click("general-launch-at-login");
    EXPECT_TRUE(launchesAtLogin);
    view.click("general-copilot-enabled");
    EXPECT_TRUE(settings.coPilotEnabled());
    savePictures(view, "general");
}

TEST_F(GeneralPageTest, WithoutAGlobalShortcutItShowsTheCommandForTheDesktopsOwn) {
    // The page is already open with its recorder: the failed registration must make it swap the
    // recorder for the command.
    hotKeys.desktop->offersNone = true;
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_TRUE(waitUntil([&] { return view.find("general-no-global-shortcut"); }));
    EXPECT_FALSE(view.find("general-record-shortcut"));
    EXPECT_THAT(view.visibleText(), HasText("press it once to talk, and again to get an answer"));
    EXPECT_THAT(view.visibleText(), HasText(DesktopShortcut::command()));
    view.click("desktop-shortcut-copy");
    EXPECT_THAT(QGuiApplication::clipboard()->text(), HasText("--toggle-listening"));
    EXPECT_THAT(view.visibleText(), HasText("Copied"));
    savePictures(view, "general-desktop-shortcut");
}

TEST_F(GeneralPageTest, TheKeysAreThoseThatTheDesktopBound) {
    // Registration succeeds here although no keys are bound yet, which is a state apart from a
    // refusal.
    hotKeys.desktop->awaits = true;
    ASSERT_TRUE(await(hotKeys.manager.registerSaved()));
    EXPECT_TRUE(waitUntil([&] { return view.visibleText().contains("No keys yet"); }));
    EXPECT_THAT(view.visibleText(), HasText("choose them in its shortcut settings, where it lists Velmora"));

    // As the user gives it keys in the desktop's settings.
    hotKeys.desktop->awaits = false;
    // Set before the signal, so that whoever hears it reads the new keys. The one string becomes
    // three keycaps: Meta, Shift and Z.
    hotKeys.desktop->bound = "Meta+Shift+Z";
    Q_EMIT hotKeys.desktop->boundTriggerChanged();
    EXPECT_TRUE(waitUntil([&] { return !view.visibleText().contains("No keys yet"); }));
    EXPECT_EQ(general().keycapLabels(), QStringList({"Meta", "Shift", "Z"}));
    EXPECT_THAT(view.visibleText(), HasText("Tap Meta+Shift+Z to pop up"));
    EXPECT_THAT(view.visibleText(), HasText("These are the keys that your desktop bound"));
}

} // namespace
