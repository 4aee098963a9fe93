#include "Journeys/RunningApp.h"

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

INSTANTIATE_TEST_SUITE_P(Appearances, Account, testing::Values("light", "dark"));

} // namespace
