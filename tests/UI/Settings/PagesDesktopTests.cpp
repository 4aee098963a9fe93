/*
 * Works the voice, permissions and advanced pages on a real desktop, with its mouse, keyboard,
 * speakers and keyring, and looks for each result outside the page too: in recorded sound, in the
 * stored allow list, in the keyring and in the files of the home folder. Each test opens a section
 * and waits until the desktop shows the window or gives it the keyboard, as clicks and typing go
 * to the screen and not straight to an item.
 */
#include "Journeys/Desktop.h"
#include "PageHarness.h"
#include "TestSupport/DesktopSound.h"
#include "Tools/Apps/AppAccessStore.h"
#include "UI/Settings/PagesRig.h"

#include <QProcess>

using namespace std::chrono_literals;

namespace {

// The desktop helpers find the window by this title, so it has to match the window's own.
const QString title = "Velmora — AI Companion Studio";
// A service name of the tests' own keeps their keys apart from other entries in the keyring.
const QString keyringService = "com.velmora.PagesDesktopTests";

/// Settings whose keys go to the desktop's keyring.
struct KeyringBacked {
    // Members are built from the top down and most take references to those above, so their order
    // matters.
    Defaults keyDefaults;
    Deployment keyDeployment;
    KeychainStore keyring{keyDefaults, SecretStore::system(keyringService)};
    ServiceAddresses keyAddresses{keyDefaults};
    SupabaseConfig keyConfig{keyAddresses, keyDeployment, keyring};
    AppSettings keySettings{keyDefaults, keyring, keyConfig, keyAddresses, keyDeployment};
};

// KeyringBacked stands before PagesRig, so its settings exist before the pages' rig and outlive
// it.
struct PagesOnTheDesktop : testing::Test, KeyringBacked, PagesRig {
    // The advanced page reads these services when it is made, so swapping them here, before a test
    // opens it, is enough.
    PagesOnTheDesktop() { advanced.emplace(AdvancedServices{keySettings, keyring, keyConfig}); }

    /// With the mouse, where the item is on the screen, once the page has scrolled it into sight.
    void clickOn(const QString& name) {
        const ViewHarness window(*controller.window());
        bringIntoSight(window, name);
        QQuickItem* item = window.find(name);
        ASSERT_TRUE(item) << name.toStdString();
        runEventLoop(100ms); // Until it is painted where the layout put it.
        Desktop::click(item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    /// The files under the folder that hold the text as it is.
    static QStringList filesHolding(const QString& text, const QString& folder) {
        // With -F the text is matched literally, -l prints only file names, and -- keeps a text
        // that starts with a dash from being read as an option. No match gives an empty list.
        QProcess grep;
        grep.start("grep", {"-rlF", "--", text, folder});
        grep.waitForFinished();
        return QString::fromUtf8(grep.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(PagesOnTheDesktop, TheVoiceSampleIsHeard) {
    open(SettingsTab::voice);
    ASSERT_TRUE(Desktop::shows(title));
    // Recording starts before the click, so the beginning of the sample is not missed.
    DesktopSound::SpeakerRecording speaker;
    clickOn("voice-test-button");
    ASSERT_TRUE(waitUntil([&] { return voice.isSpeaking(); }));
    EXPECT_TRUE(waitUntil([&] { return speaker.hasSound(); }));
    Desktop::screenshot("settings-desktop-voice-preview", title);
    clickOn("voice-stop-test");
    EXPECT_TRUE(waitUntil([&] { return !voice.isSpeaking(); }));
}

TEST_F(PagesOnTheDesktop, AnAppClickedInTheGridIsOnTheStoredAllowList) {
    open(SettingsTab::permissions);
    ASSERT_TRUE(Desktop::shows(title));
    clickOn("bento-tile-" + BundleID::spotify);
    // Loaded afresh from the store; the line after it checks the live permissions.
    ASSERT_TRUE(waitUntil([&] { return AppAccessStore::load(apps.store).contains(BundleID::spotify); }));
    EXPECT_TRUE(apps.permissions.selectedApps().contains(BundleID::spotify));
    Desktop::screenshot("settings-desktop-app-allowed", title);
}

TEST_F(PagesOnTheDesktop, ATypedKeyLandsInTheKeyringAndInNoFile) {
    const QString key = "AIzaDesktopTyped4711";
    open(SettingsTab::advanced);
    ASSERT_TRUE(Desktop::hasKeyboard(title));
    clickOn("advanced-gemini-auth-key");
    Desktop::type(key);
    ASSERT_TRUE(waitUntil([&] { return keyring.isInKeyring(KeychainItem::geminiKey); }));
    EXPECT_EQ(keySettings.geminiAPIKey(), key);
    Desktop::screenshot("settings-desktop-key-stored", title);

    // Another program looks the key up, so the app's own keyring code does not vouch for itself.
    EXPECT_EQ(Desktop::run("secret-tool", {"lookup", "service", keyringService, "account", KeychainItem::geminiKey}),
              key);
    (void)keyDefaults.flush();
    // The defaults were flushed just before, so a key that had slipped into them would be found on
    // disk.
    for (const QString& home : {QDir::homePath(), qEnvironmentVariable("HOME")})
        EXPECT_EQ(filesHolding(key, home), QStringList()) << home.toStdString();
}

} // namespace
