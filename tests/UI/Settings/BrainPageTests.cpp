#include "UI/Settings/PageHarness.h"
#include "UI/Settings/SettingsRig.h"

namespace {

using Kind = ModelState::Kind;

struct BrainPageTest : testing::Test, SettingsRig {
    BrainSettingsModel& brains() const { return *page<BrainSettingsModel>(); }

    BrainCardModel& card(BrainTier tier) const { return brains().card(tier); }
};

TEST_F(BrainPageTest, TheMemoryBarSharesMemoryBetweenSystemBrainAndWhatIsLeft) {
    struct Case {
        qint64 used;
        BrainTier tier;
        QString brainText;
        QString available;
        bool isTight;
        double usedFraction;
    };
    settings.setGeminiAPIKey("test-gemini-key");
    const QList<Case> cases{
        {6 * gigabytes, BrainTier::skerra, "Velmora Skerra: 0.0 GB (Cloud)", "Available 10.0 GB", false, 0.375},
        {6 * gigabytes, BrainTier::orvenn, "Velmora Orvenn: 18.0 GB", "Available 0.0 GB", true, 0.375},
        {20 * gigabytes, BrainTier::nimbel, "Velmora Nimbel: 3.7 GB", "Available 0.0 GB", true, 1},
    };
    for (const Case& c : cases) {
        memory.used = c.used;
        manager.select(c.tier);
        open(SettingsTab::data);
        open(SettingsTab::brain);
        EXPECT_EQ(brains().brainMemoryText(), c.brainText);
        EXPECT_EQ(brains().availableLegend(), c.available);
        EXPECT_EQ(brains().isTight(), c.isTight);
        EXPECT_DOUBLE_EQ(brains().usedFraction(), c.usedFraction);
        EXPECT_EQ(brains().hasBrainSegment(), isLocal(c.tier));
        EXPECT_LE(brains().usedFraction() + brains().brainFraction(), 1);
    }
    EXPECT_EQ(brains().memoryTitle(), "16 GB Unified Memory · Test Chip");
    memory.total = 20 * gigabytes - 300'000'000; // The kernel keeps a little for itself.
    open(SettingsTab::data);
    open(SettingsTab::brain);
    EXPECT_EQ(brains().memoryTitle(), "20 GB Unified Memory · Test Chip");
}

TEST_F(BrainPageTest, EachCardTellsHowItsTierFitsThisMachine) {
    struct Case {
        int memoryGB;
        QString nimbel, tovan, orvenn;
    };
    const QString optimal = "Optimal for this Mac", small = "Requires 16GB+ RAM for smooth speed";
    for (const auto& [memoryGB, nimbel, tovan, orvenn] : {Case{8, optimal, small, small},
                                                          {16, "", optimal, "Tight on 16 GB · best with 24 GB+"},
                                                          {24, "", optimal, ""},
                                                          {32, "", optimal, optimal}}) {
        simulatedGB = memoryGB;
        open(SettingsTab::data);
        open(SettingsTab::brain);
        EXPECT_EQ(card(BrainTier::nimbel).fitText(), nimbel) << memoryGB;
        EXPECT_EQ(card(BrainTier::tovan).fitText(), tovan) << memoryGB;
        EXPECT_EQ(card(BrainTier::orvenn).fitText(), orvenn) << memoryGB;
        EXPECT_EQ(card(BrainTier::skerra).fitText(), "");
    }
}

TEST_F(BrainPageTest, ACloudTierIsChosenOnlyWhenItIsConfigured) {
    ViewHarness view = open(SettingsTab::brain);
    view.click("brain-card-skerra");
    view.click("brain-card-quillo");
    EXPECT_EQ(settings.selectedBrain(), BrainTier::nimbel);
    EXPECT_THAT(view.visibleText(), HasText("Not configured"));

    card(BrainTier::quillo).chooseRoute("velmora-quillo-sonnet-4-6");
    EXPECT_EQ(settings.selectedQuilloConfigID(), "velmora-quillo-haiku-5-5") << "A route still to come is never chosen";
    clickInSight(view, "brain-route-menu");
    ViewHarness menu(popup());
    EXPECT_FALSE(menu.find("option-velmora-quillo-sonnet-4-6")->isEnabled()) << "It is listed, locked";
    EXPECT_TRUE(menu.find("option-velmora-quillo-haiku-5-5")->isEnabled());
    menu.press(Qt::Key_Escape);
    card(BrainTier::quillo).chooseRoute("velmora-quillo-haiku-5-5");
    EXPECT_EQ(settings.selectedBrain(), BrainTier::nimbel);

    settings.setGeminiAPIKey("test-gemini-key");
    view.click("brain-card-skerra");
    EXPECT_EQ(settings.selectedBrain(), BrainTier::skerra);
    EXPECT_THAT(view.visibleText(), HasText("Active Model: Velmora Skerra"));
    EXPECT_EQ(card(BrainTier::quillo).checkedRoute(), 0);
    EXPECT_EQ(card(BrainTier::quillo).routeLabel(), "Velmora Quillo · Claude Haiku 5.5 (v5.5.0)");
}

TEST_F(BrainPageTest, AModelIsDownloadedPausedResumedAndRemovedFromItsCard) {
    ViewHarness view = open(SettingsTab::brain);
    const BrainTier tier = BrainTier::tovan;
    EXPECT_THAT(view.visibleText(), HasText("Get (8.2 GB)"));

    hub.breakNextAfter(100'000, StandInReply::Ending::stall);
    view.click("brain-download-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->state(tier).fraction == 0.25; }));
    EXPECT_THAT(card(tier).controlText().toStdString(), testing::MatchesRegex("25% · [0-9]+ [KM]B/s"));
    savePictures(view, "brain_downloading");

    view.click("brain-pause-tovan");
    EXPECT_EQ(store->state(tier).kind, Kind::notInstalled);
    view.click("brain-download-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->isReady(tier); }));
    EXPECT_THAT(hub.ranges(), testing::Contains("bytes=100000-"));
    EXPECT_TRUE(view.find("brain-remove-tovan"));

    view.click("brain-remove-tovan");
    ASSERT_TRUE(waitUntil([&] { return store->state(tier).kind == Kind::notInstalled; }));
    EXPECT_TRUE(view.find("brain-download-tovan"));
    EXPECT_EQ(alerts.size(), 3) << "Each download and the removal asked first";
}

TEST_F(BrainPageTest, TheUpdateBannerShowsWhileAnUpdateIsUnderWay) {
    ViewHarness view = open(SettingsTab::brain);
    EXPECT_FALSE(view.find("ota-brain-update-progress-banner"));
    registry.setOtaState(
        {.kind = OTAProgressState::Kind::updating, .tier = BrainTier::tovan, .version = "2.0.0", .fraction = 1.4});
    EXPECT_TRUE(view.find("ota-brain-update-progress-banner"));
    EXPECT_EQ(brains().bannerFraction(), 1);
    for (const auto& [fraction, shown] : {std::pair{qInf(), 1.0}, {-qInf(), 0.0}, {qQNaN(), 0.0}}) {
        registry.setOtaState(
            {.kind = OTAProgressState::Kind::updating, .tier = BrainTier::tovan, .fraction = fraction});
        EXPECT_EQ(brains().bannerFraction(), shown) << fraction;
    }
    registry.setOtaState({.kind = OTAProgressState::Kind::verifyingChecksum, .tier = BrainTier::tovan});
    EXPECT_EQ(brains().bannerFraction(), 0.96);
    registry.setOtaState({.kind = OTAProgressState::Kind::failed, .message = "No backend"});
    EXPECT_EQ(brains().bannerFraction(), -1);
    EXPECT_THAT(view.visibleText(), HasText("OTA Brain Update failed: No backend"));
    savePictures(view, "brain");
}

} // namespace

TEST_F(BrainPageTest, WithoutAModelServerNoLocalBrainIsReadyAndGetSaysSoBeforeDownloading) {
    ASSERT_TRUE(installFromHub(BrainTier::nimbel));
    {
        const WithoutModelServer noServer;
        ViewHarness view = open(SettingsTab::brain);
        ASSERT_TRUE(waitUntil([&] { return card(BrainTier::nimbel).control() == "noServer"; }));
        EXPECT_EQ(card(BrainTier::nimbel).controlText(), "llama-server missing\nrun scripts/setup");
        EXPECT_EQ(card(BrainTier::tovan).control(), "get") << "a download is still offered";

        view.click("brain-download-tovan");
        ASSERT_TRUE(waitUntil([&] { return card(BrainTier::tovan).control() == "noServer"; }));
        EXPECT_EQ(store->state(BrainTier::tovan).kind, Kind::notInstalled);
        EXPECT_TRUE(alerts.isEmpty()) << "nothing asked to download";
        EXPECT_TRUE(hub.ranges().isEmpty()) << "nothing fetched";
        for (const BrainTier tier : {BrainTier::nimbel, BrainTier::tovan, BrainTier::orvenn})
            EXPECT_NE(card(tier).controlText(), "Ready") << rawValue(tier);
        savePictures(view, "brain_no_server");
    }
    ViewHarness view = open(SettingsTab::brain);
    view.click("brain-retry-nimbel");
    ASSERT_TRUE(waitUntil([&] { return card(BrainTier::nimbel).control() == "ready"; }));
    EXPECT_EQ(card(BrainTier::nimbel).controlText(), "Ready");
    savePictures(view, "brain_server_found");
}
