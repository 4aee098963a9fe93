#include "Journeys/RunningApp.h"
#include "Platform/Folders/Folders.h"

namespace {

const QString& bar = RunningApp::bar;

struct Account : testing::TestWithParam<const char*> {
    StandInServer backend;
    const ScopedEnvironment address{"VELMORA_URL_BACKEND", backend.url().toString()};
    const ScopedEnvironment key{"SUPABASE_ANON_KEY", "stand-in-anon-key"};
    RunningApp app;
};

TEST_P(Account, ANewerReleaseShowsItsPillInTheBar) {
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    backend.on("/rest/v1/app_versions",
               StandInReply::json(QJsonArray{QJsonObject{{"version_number", "9.1.0"},
                                                         {"build_number", "91"},
                                                         {"release_notes", "Faster."},
                                                         {"download_url", "https://example.org/Velmora.deb"}}}));
    app.start();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty(); }));
    EXPECT_EQ(backend.requests().first().header("apikey"), "stand-in-anon-key");
    RunningApp::openBar();
    EXPECT_TRUE(Desktop::showsText(bar, "App Update"));
    EXPECT_TRUE(Desktop::showsText(bar, "Ready")) << "The crowded header cut the status short.";
    Desktop::screenshot(QString("journey-update-pill-") + GetParam(), bar);
}

TEST(AccountJourney, ASignInOutlivesARestartAndAReviewReachesTheFileAndBothReceivers) {
    const QString& settings = RunningApp::settingsWindow;
    StandInServer backend;
    StandInServer webhook;
    backend.on("/rest/v1/app_versions", StandInReply::json(QJsonArray()));
    backend.on("/auth/v1/token", StandInReply::json(QJsonObject{{"access_token", "access-token"},
                                                                {"refresh_token", "refresh-token"},
                                                                {"expires_in", 3600},
                                                                {"user", QJsonObject{{"id", "u1"}}}}));
    backend.on("/rest/v1/beta_reviews", StandInReply::text("", 201));
    backend.on("/rest/v1/install_responses", StandInReply::text("", 201));
    webhook.on("/", StandInReply::text("ok"));
    const ScopedEnvironment address("VELMORA_URL_BACKEND", backend.url().toString());
    const ScopedEnvironment key("SUPABASE_ANON_KEY", "stand-in-anon-key");
    RunningApp::setDefault("velmora.beta.reviewWebhookURL", webhook.url("/hook").toString());
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start();

    // The header card's button sits at its right end, on the line of its title.
    const auto title = Desktop::findText(settings, "Account");
    ASSERT_TRUE(title);
    Desktop::click({Desktop::geometry(settings).right() - 65, title->y()});
    ASSERT_TRUE(Desktop::showsText(settings, "Email Address"));
    Desktop::type("ada.lovelace@example.com\thunter22");
    Desktop::screenshot("journey-sign-in", settings);
    Desktop::press("Return");
    ASSERT_TRUE(Desktop::showsText(settings, "Ada Lovelace"));
    EXPECT_EQ(backend.requests("/auth/v1/token").value(0).body,
              R"({"email":"ada.lovelace@example.com","password":"hunter22"})");
    EXPECT_THAT(Sandbox::read(".config/Velmora/defaults.json"), testing::Not(HasText("hunter22")));
    EXPECT_THAT(app.log(), testing::Not(HasText("hunter22")));
    app.stop();

    app.start();
    EXPECT_TRUE(Desktop::showsText(settings, "Ada Lovelace")) << "Still signed in after a restart.";
    Desktop::screenshot("journey-signed-in", settings);

    const auto feedback = Desktop::findText(settings, "Feedback");
    ASSERT_TRUE(feedback);
    Desktop::click(*feedback);
    ASSERT_TRUE(Desktop::showsText(settings, "How is Velmora doing"));
    const auto stars = Desktop::findText(settings, "Overall");
    ASSERT_TRUE(stars);
    Desktop::click(*stars + QPoint(120, 26)); // The third star, on the row below its question.
    const auto review = Desktop::findText(settings, "worked");
    ASSERT_TRUE(review);
    Desktop::click(*review);
    Desktop::type("Quick and quiet");
    Desktop::screenshot("journey-review", settings);
    Desktop::press("Tab"); // To the name field, where Return sends the form.
    Desktop::press("Return");
    EXPECT_TRUE(waitUntil([] { return QFile::exists(Folders::data() + "/beta_reviews.csv"); }));
    EXPECT_THAT(Sandbox::read(Folders::data() + "/beta_reviews.csv"),
                HasText("Ada Lovelace,ada.lovelace@example.com,3,"));
    EXPECT_TRUE(waitUntil([&] { return !webhook.requests().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return !backend.requests("/rest/v1/beta_reviews").isEmpty(); }));
    EXPECT_EQ(webhook.requests().value(0).body, backend.requests("/rest/v1/beta_reviews").value(0).body);

    // Out, and in again by a code sent by mail.
    backend.on("/auth/v1/otp", StandInReply::text("{}"));
    backend.on("/auth/v1/verify",
               StandInReply::json(QJsonObject{{"access_token", "access-token"}, {"user", QJsonObject{{"id", "u2"}}}}));
    ASSERT_TRUE(Desktop::clickText(settings, "Out"));
    ASSERT_TRUE(Desktop::showsText(settings, "Sign In to Velmora Account"));
    Desktop::click({Desktop::geometry(settings).right() - 65, title->y()});
    ASSERT_TRUE(Desktop::clickText(settings, "6-Digit"));
    Desktop::type("grace@example.com");
    ASSERT_TRUE(Desktop::clickText(settings, "Send"));
    ASSERT_TRUE(Desktop::showsText(settings, "Sent a 6-digit login code"));
    ASSERT_TRUE(Desktop::clickText(settings, "123456"));
    Desktop::type("654 321");
    Desktop::press("Return");
    // The address shows in the form already, so the code's request is what says that the sign-in went out.
    ASSERT_TRUE(waitUntil([&] { return !backend.requests("/auth/v1/verify").isEmpty(); }));
    EXPECT_TRUE(Desktop::showsText(settings, "grace@example.com"));
    EXPECT_EQ(backend.requests("/auth/v1/verify").value(0).body,
              R"({"email":"grace@example.com","token":"654321","type":"email"})");
    Desktop::screenshot("journey-signed-in-by-code", settings);
}

INSTANTIATE_TEST_SUITE_P(Appearances, Account, testing::Values("light", "dark"));

/// Begins a review in the settings window that the program shows at launch, and closes that window while the bar shows.
void beginReviewAndCloseSettings() {
    const QString& settings = RunningApp::settingsWindow;
    ASSERT_TRUE(Desktop::clickText(settings, "Beta")); // Its wording follows whether a review was sent.
    ASSERT_TRUE(Desktop::showsText(settings, "How is Velmora doing"));
    ASSERT_TRUE(Desktop::clickText(settings, "worked"));
    Desktop::type("Half written");
    RunningApp::openBar();

    Desktop::run("wmctrl", {"-c", settings});
    ASSERT_TRUE(Desktop::hides(settings));
    ASSERT_TRUE(Desktop::showsText(RunningApp::bar, "How is Velmora doing"));
}

TEST(AccountJourney, AReviewBegunInSettingsMovesToTheBarWhenSettingsCloses) {
    const QString& bar = RunningApp::bar;
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start();
    beginReviewAndCloseSettings();
    EXPECT_TRUE(Desktop::showsText(bar, "Half written"));
    EXPECT_TRUE(Desktop::hasKeyboard(bar));
    Desktop::screenshot("journey-review-in-bar", bar);

    Desktop::press("Escape");
    EXPECT_TRUE(waitUntil([&] { return !Desktop::readText(bar).contains("Velmora doing", Qt::CaseInsensitive); }));
    EXPECT_TRUE(Desktop::findWindow(bar)) << "Escape closes the sheet before the bar.";
    Desktop::press("Escape");
    EXPECT_TRUE(Desktop::hides(bar));
}

TEST(AccountJourney, CtrlQWithTheReviewSheetOverTheBarQuits) {
    RunningApp app;
    app.keepsSettingsWindow = true;
    app.start();
    beginReviewAndCloseSettings();
    ASSERT_TRUE(Desktop::hasKeyboard(RunningApp::bar));
    Desktop::press("ctrl+q");
    EXPECT_TRUE(app.quits());
}

} // namespace
