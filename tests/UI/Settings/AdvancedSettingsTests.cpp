#include "Input/FakeShortcut.h"
#include "Mouth/FishAudioEngine.h"
#include "PageHarness.h"
#include "Platform/Deployment/Deployment.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/Async.h"
#include "TestSupport/StandInServer.h"
#include "UI/Settings/AdvancedSettingsModel.h"

namespace {

using namespace std::chrono_literals;

/// The page once it has built all its parts, a frame apart.
ViewHarness showAdvancedPage(AdvancedSettingsModel& model) {
    ViewHarness view = showPage("AdvancedSettingsView", model);
    EXPECT_TRUE(waitUntil([&] { return view.find("advanced-page")->property("isBuilt").toBool(); }));
    return view;
}

/// A keyring that the test can hold up or make refuse.
struct StandInKeyring : SecretStore {
    Items items;
    bool isHeld = false;
    std::optional<Failure> refusal;

    QCoro::Task<Result<Items>> readAll() override { co_return items; }

    QCoro::Task<Result<>> write(QString item, QString value) override {
        while (isHeld)
            co_await Async::sleep(10ms);
        if (refusal)
            co_return fail(*refusal);
        if (value.isEmpty())
            items.remove(item);
        else
            items.insert(item, value);
        co_return {};
    }
};

/// The settings over a keyring of the test's, with a stand-in for the cloud voice.
struct KeyringSettings {
    explicit KeyringSettings(bool isFishOn = false) {
        server.on("/v1/tts", StandInReply::text("pcm"));
        settings.setFishEnabled(isFishOn);
    }

    /// Everything that the defaults hold, as text.
    QString storedDefaults() const {
        QStringList values;
        for (const QString& key : defaults.keys())
            values << key + "=" + defaults.value(key).toVariant().toString();
        return values.join('\n');
    }

    StandInServer server;
    ScopedEnvironment fishAddress{ServiceAddresses::environmentVariable(Service::fish), server.url().toString()};
    Defaults defaults;
    Deployment deployment;
    StandInKeyring* keyring = new StandInKeyring;
    KeychainStore keychain{defaults, std::unique_ptr<SecretStore>(keyring)};
    ServiceAddresses addresses{defaults};
    SupabaseConfig config{addresses, deployment, keychain};
    AppSettings settings{defaults, keychain, config, addresses, deployment};
    HttpClient http;
    FishAudioEngine fish{settings, http, addresses};
    TestHotKeys hotKeys{defaults};
};

struct AdvancedPage : testing::Test, KeyringSettings {
    bool shows(const QString& text) const {
        return waitUntil([&] { return view.visibleText().contains(text); });
    }

    QString statusOf(const QString& name) const {
        return view.find(name) ? view.find(name)->property("status").toMap().value("text").toString() : QString();
    }

    void type(const QString& field, const QString& text) {
        clickInSight(view, field);
        view.type(text);
    }

    AdvancedSettingsModel model{{settings, keychain, config, fish, hotKeys.manager}};
    ViewHarness view = showAdvancedPage(model);
};

TEST_F(AdvancedPage, ATypedKeyIsKeptAtOnceAndOnlyClaimedStoredOnceTheKeyringHasIt) {
    keyring->isHeld = true;
    type("advanced-gemini-auth-key", "AIzaSecret");
    EXPECT_EQ(settings.geminiAPIKey(), "AIzaSecret");
    EXPECT_EQ(statusOf("advanced-gemini-key-status"), "Saving to the keyring…");
    EXPECT_FALSE(keyring->items.contains(KeychainItem::geminiKey));

    keyring->isHeld = false;
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-gemini-key-status") == "Stored in the keyring"; }));
    EXPECT_EQ(keyring->items.value(KeychainItem::geminiKey), "AIzaSecret");
    EXPECT_FALSE(storedDefaults().contains("AIzaSecret"));

    keyring->refusal = Failure::failed("The keyring is locked.");
    view.type("2");
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-gemini-key-status").contains("The keyring is locked."); }));
    EXPECT_EQ(keyring->items.value(KeychainItem::geminiKey), "AIzaSecret");
    EXPECT_EQ(settings.geminiAPIKey(), "AIzaSecret2");
}

TEST_F(AdvancedPage, TheAnthropicKeyIsInTheVaultOnlyOnceTheKeyringHoldsIt) {
    EXPECT_EQ(statusOf("advanced-anthropic-status"), "Not configured");
    keyring->isHeld = true;
    type("advanced-quillo-key", " sk-ant-123 ");
    EXPECT_EQ(statusOf("advanced-anthropic-status"), "Configured · Saving to the keyring…");
    keyring->isHeld = false;
    EXPECT_TRUE(waitUntil([&] {
        return statusOf("advanced-anthropic-status") == "Configured & Hidden in Secure Vault (Claude Haiku 5.5 Active)";
    }));

    keyring->refusal = Failure::failed("No keyring.");
    view.type("4");
    EXPECT_TRUE(
        waitUntil([&] { return statusOf("advanced-anthropic-status").contains("did not take it: No keyring."); }));
    EXPECT_EQ(view.find("advanced-anthropic-status")->property("status").toMap().value("tone"), "failed");

    view.press(Qt::Key_A, Qt::ControlModifier);
    view.type("AIzaRouter");
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-anthropic-status") == "Not configured"; }));
}

TEST_F(AdvancedPage, ARouterKeyAtAModelMakersAddressSaysWhyItIsNoRouter) {
    type("advanced-quillo-key", "sk-or-router");
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-quillo-key-status").contains("a model maker's own"); }));
    clickInSight(view, "advanced-quillo-url");
    view.press(Qt::Key_A, Qt::ControlModifier);
    view.type("https://router.example/v1");
    EXPECT_TRUE(waitUntil([&] { return !statusOf("advanced-quillo-key-status").contains("model maker"); }));
}

TEST_F(AdvancedPage, TheCloudVoiceIsCheckedWhenSwitchedOnAndNotGreenOnceEdited) {
    EXPECT_EQ(statusOf("advanced-fish-status"), "");
    clickInSight(view, "advanced-experimental-voice-disclosure");
    EXPECT_EQ(statusOf("advanced-fish-status"), "Not configured");
    EXPECT_FALSE(view.find("advanced-fish-verify"));

    type("advanced-fish-api-key", "fish-key");
    type("advanced-fish-model-id", "voice-1");
    EXPECT_EQ(statusOf("advanced-fish-status"), "Ready to verify");
    EXPECT_TRUE(server.requests().isEmpty());

    clickInSight(view, "advanced-fish-toggle");
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-fish-status").startsWith("Connected · "); }));
    EXPECT_EQ(server.requests("/v1/tts").size(), 1);
    savePagePictures(view, "advanced_page_voice", "advanced-fish-status");

    view.type("2");
    EXPECT_EQ(statusOf("advanced-fish-status"), "Changed since the last check · Verify to test it");
    server.on("/v1/tts", StandInReply::text("no", 404));
    view.press(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return statusOf("advanced-fish-status") == "Voice model not found"; }));

    clickInSight(view, "advanced-fish-toggle");
    EXPECT_FALSE(settings.fishEnabled());
    EXPECT_EQ(server.requests("/v1/tts").size(), 2);
    EXPECT_EQ(statusOf("advanced-fish-status"), "Voice model not found");
}

TEST_F(AdvancedPage, TheDisclosuresCanBeSetFromOutsideAndTheTooltipNamesTheShortcut) {
    EXPECT_TRUE(model.isTrainingEvalExpanded());
    EXPECT_FALSE(view.find("advanced-fish-toggle"));
    model.setExperimentalVoiceExpanded(true);
    EXPECT_TRUE(waitUntil([&] { return view.find("advanced-fish-toggle"); }));
    clickInSight(view, "advanced-experimental-voice-disclosure");
    EXPECT_FALSE(model.isExperimentalVoiceExpanded());

    EXPECT_THAT(model.finalWordGraceHelp(), HasText("the instant you release Option + Z."));
    ASSERT_TRUE(await(hotKeys.manager.registerCombo({49, HotKeyCombo::control | HotKeyCombo::shift}, true)));
    EXPECT_EQ(view.find("advanced-final-word-grace")->property("help").toString(),
              "When off, Velmora dispatches your partial transcript the instant you release Control + Shift + Space.");
    savePagePictures(view, "advanced_page");

    // Where the desktop gives no keys, or keys of its own choosing, the tooltip names only what is so.
    const struct {
        QString bound;
        bool awaits;
        bool offersNone;
        QString instant;
    } desktops[] = {
        {"Ctrl+Alt+V", false, false, "you release Ctrl + Alt + V."},
        {"", true, false, "listening ends."},
        {"", false, true, "you press your desktop's shortcut again."},
    };
    for (const auto& [bound, awaits, offersNone, instant] : desktops) {
        hotKeys.desktop->bound = bound;
        hotKeys.desktop->awaits = awaits;
        hotKeys.desktop->offersNone = offersNone;
        (void)await(hotKeys.manager.registerSaved());
        EXPECT_EQ(view.find("advanced-final-word-grace")->property("help").toString(),
                  "When off, Velmora dispatches your partial transcript the instant " + instant);
    }
    hotKeys.desktop->offersNone = false;
    hotKeys.desktop->taken = {"space"};
    EXPECT_FALSE(await(hotKeys.manager.registerSaved()));
    EXPECT_THAT(model.finalWordGraceHelp(), HasText("the instant listening ends.")) << "the keys were refused";
}

TEST(AdvancedPageWithFish, OpensOnTheCloudVoiceAndChecksNothing) {
    KeyringSettings rig(true);
    AdvancedSettingsModel model{{rig.settings, rig.keychain, rig.config, rig.fish, rig.hotKeys.manager}};
    const ViewHarness view = showAdvancedPage(model);
    EXPECT_TRUE(view.find("advanced-fish-toggle"));
    EXPECT_TRUE(rig.server.requests().isEmpty());
}

} // namespace

TEST(AdvancedPageAccessibility, AKeyFieldGivesNoTextToAssistiveTechnology) {
    KeyringSettings rig;
    ASSERT_TRUE(await(rig.keychain.set("AIzaStoredSecret", KeychainItem::geminiKey)));
    AdvancedSettingsModel model{{rig.settings, rig.keychain, rig.config, rig.fish, rig.hotKeys.manager}};
    ViewHarness view = showAdvancedPage(model);
    clickInSight(view, "advanced-quillo-key");
    view.type("sk-ant-TypedSecret");
    ASSERT_EQ(view.find("advanced-gemini-auth-key")->property("text"), "AIzaStoredSecret");
    for (const char* name : {"advanced-gemini-auth-key", "advanced-quillo-key"}) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(view.find(name));
        ASSERT_TRUE(field) << name;
        EXPECT_EQ(field->role(), QAccessible::EditableText);
        EXPECT_TRUE(field->state().passwordEdit);
        EXPECT_FALSE(field->textInterface()) << name;
        EXPECT_FALSE(field->text(QAccessible::Name).isEmpty()) << name;
        for (const auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            EXPECT_THAT(field->text(kind), testing::Not(HasText("Secret"))) << name;
        ASSERT_TRUE(field->parent());
        EXPECT_GE(field->parent()->indexOfChild(field), 0) << name;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.find("advanced-quillo-key"))->state().focused, true);
}
