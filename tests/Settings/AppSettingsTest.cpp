#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"

class AppSettingsTest : public testing::Test, protected TestSettings {
protected:
    AppSettings relaunch() { return {defaults, keychain, config, addresses, deployment}; }
};

TEST_F(AppSettingsTest, ClampsAndFallsBackWhenLoadingWithoutWritingBack) {
    struct Case {
        const char* key;
        QJsonValue stored;
        const char* property;
        QVariant loaded;
    };
    const Case cases[] = {
        {"velmora.voice.rate", 3.0, "speechRate", 1.5},
        {"velmora.voice.rate", "fast", "speechRate", 1.0},
        {"velmora.voice.pitchSemitones", -9, "voicePitchSemitones", -6.0},
        {"velmora.voice.expressiveness", 0, "voiceExpressiveness", 1.0},
        {"velmora.voice.expressiveness", 0.2, "voiceExpressiveness", 0.5},
        {"velmora.voice.blendMix", 0.8, "voiceBlendMix", 0.5},
        {"velmora.brain.selected", "Tovan", "selectedBrain", QVariant::fromValue(BrainTier::nimbel)},
        {"velmora.brain.selected", "tovan", "selectedBrain", QVariant::fromValue(BrainTier::tovan)},
        {"velmora.quillo.selectedConfigID", "other", "selectedQuilloConfigID", "velmora-quillo-haiku-5-5"},
        {"velmora.beta.reviewWebhookURL", " https://a.example ", "betaReviewWebhookURL", "https://a.example"},
    };
    for (const auto& [key, stored, property, loaded] : cases) {
        defaults.set(key, stored);
        EXPECT_TRUE(relaunch().property(property) == loaded) << key;
        EXPECT_EQ(defaults.value(key), stored);
    }
}

TEST_F(AppSettingsTest, WritesThroughAndRefillsTheRouter) {
    settings.setSpeechRate(3);
    settings.setFilePermissionMode(FileDownloadAndDeletePermissionMode::neverAsk);
    settings.setQuilloBaseURL("");
    EXPECT_EQ(defaults.number("velmora.voice.rate"), 3);
    EXPECT_EQ(defaults.string("velmora.files.permissionMode"), "never_ask");
    EXPECT_THAT(relaunch().quilloBaseURL(), HasText("/v1beta/openai"));
}

TEST_F(AppSettingsTest, AGeminiAddressSetForTheRunIsNotStoredAsTheUsersRouter) {
    const QString key = "velmora.quillo.baseURL";
    const QByteArray variable = ServiceAddresses::environmentVariable(Service::gemini);
    const ScopedEnvironment unset(variable, std::nullopt);
    const auto firstRun = [&] {
        defaults.remove(key);
        return relaunch().quilloBaseURL();
    };
    {
        const ScopedEnvironment set(variable, "http://127.0.0.1:9");
        EXPECT_EQ(firstRun(), "http://127.0.0.1:9/v1beta/openai");
        EXPECT_TRUE(defaults.value(key).isUndefined());
        defaults.set(ServiceAddresses::defaultsKey(Service::gemini), "https://proxy.example");
        EXPECT_EQ(relaunch().quilloBaseURL(), "http://127.0.0.1:9/v1beta/openai");
    }
    EXPECT_EQ(relaunch().quilloBaseURL(), "https://proxy.example/v1beta/openai") << "follows the one set now";
    EXPECT_TRUE(defaults.value(key).isUndefined());
    defaults.remove(ServiceAddresses::defaultsKey(Service::gemini));
    EXPECT_EQ(firstRun(), "https://generativelanguage.googleapis.com/v1beta/openai");
    EXPECT_EQ(defaults.string(key), "https://generativelanguage.googleapis.com/v1beta/openai") << "the public one is";
}

TEST_F(AppSettingsTest, ARouterKeyServesOnlyTheVendorWhoseFormItHas) {
    settings.setGeminiAPIKey("   ");
    EXPECT_EQ(settings.geminiAPIKey(), "   ");
    EXPECT_FALSE(settings.isQuilloConfigured());

    settings.setQuilloAPIKey(" sk-ant-123 ");
    EXPECT_EQ(settings.activeAnthropicKey() + settings.activeGeminiKey(), "sk-ant-123");
    settings.setQuilloAPIKey("custom-key");
    EXPECT_FALSE(settings.isSkerraAvailable());
    EXPECT_FALSE(settings.isQuilloConfigured()) << "The first-launch address is Gemini's, not a router's.";
    settings.setQuilloBaseURL("https://router.example/v1");
    EXPECT_TRUE(settings.isQuilloConfigured());
}

TEST_F(AppSettingsTest, SaysWhyTheRouterFieldsMakeNoRouter) {
    const auto problem = [this] { return settings.routerProblem() ? settings.routerProblem()->reason : QString(); };
    EXPECT_EQ(problem(), "") << "No router key yet.";
    settings.setQuilloAPIKey("sk-or-router");
    EXPECT_THAT(problem(), HasText("a model maker's own, where a router key is never sent"));
    for (const auto& [address, expected] : std::vector<std::pair<QString, QString>>{
             {"router.example/v1", "must begin with https://"},
             {addresses.url(Service::anthropic, "/v1").toString(), "a model maker's own"},
             {"https://router.example/v1", ""},
         }) {
        settings.setQuilloBaseURL(address);
        EXPECT_THAT(problem(), HasText(expected)) << address;
        EXPECT_EQ(problem().isEmpty(), expected.isEmpty()) << address;
    }
    settings.setQuilloModel(" ");
    EXPECT_EQ(problem(), "The router needs a target model.");
    settings.setQuilloAPIKey("AIza-direct");
    EXPECT_EQ(problem(), "") << "A vendor's key goes to its vendor.";
}

TEST_F(AppSettingsTest, KeysComeFromKeyringThenEnvironmentThenDeployment) {
    deployment = Deployment({{"VLGeminiFallbackKey", "deployed"}, {"VLSupabaseAnonKey", "$(UNEXPANDED)"}});
    EXPECT_EQ(settings.activeGeminiKey(), "deployed");
    const ScopedEnvironment variable("GEMINI_API_KEY", " from-environment\n");
    EXPECT_EQ(settings.activeGeminiKey(), "from-environment");
    settings.setGeminiAPIKey("$(typed)");
    EXPECT_EQ(settings.activeGeminiKey(), "$(typed)");

    EXPECT_FALSE(config.tableRead("app_versions", 1s));
    useBackend(QUrl("https://backend.example"), "anon");
    const auto read = config.tableRead("app_versions", 1s, {{"order", "id.asc"}}).value();
    EXPECT_EQ(read.url, QUrl("https://backend.example/rest/v1/app_versions?select=*&order=id.asc"));
    EXPECT_EQ(headerValue(read.headers, "Authorization"), "Bearer anon");
    EXPECT_EQ(headerValue(config.authCall("otp", {})->headers, "Authorization"), "");
}

TEST_F(AppSettingsTest, AnAddressThatWouldExposeAKeyOrTheVoiceIsRefused) {
    defaults.set("velmora.url.whisper", "http://localhost:9000");
    EXPECT_TRUE(addresses.root(Service::whisper));
    point(Service::whisper, QUrl("https://far.example"));
    point(Service::gemini, QUrl("http://far.example"));
    EXPECT_FALSE(addresses.root(Service::whisper));
    EXPECT_FALSE(addresses.root(Service::gemini));
}

TEST(Deployment, TheUsersFileOverridesKeyByKey) {
    Sandbox::write(".config/Velmora/deployment.json", R"({"CFBundleShortVersionString": "2.0.0", "n": 1})");
    const auto deployment = Deployment::load();
    EXPECT_EQ(deployment.version(), "2.0.0");
    EXPECT_EQ(deployment.string("CFBundleName"), "Velmora");
    EXPECT_FALSE(deployment.string("n"));
}
