#include "Brain/Local/TestBrains.h"
#include "TestSupport/FileModes.h"
#include "TestSupport/Testing.h"

namespace {

using Kind = OTAProgressState::Kind;
using Policy = FileDownloadAndDeletePermissionMode;
constexpr auto tier = BrainTier::nimbel;

struct ModelUpdateTest : testing::Test, TestBrains {
    StandInServer backend;
    const ModelVersion update = hub.publishUpdate(tier, "1.1.0", QByteArray(1000, 'n'));
    // Taken before any update, while the store still names the first version's file, so that later
    // launches can be compared with it.
    const QString oldWeights = store->files(tier).first().path();

    // The table is published before the brain is installed and running, and the alerts are cleared
    // last: the installation may ask a question too, and the tests count only those about updates.
    void SetUp() override {
        useBackend(backend.url());
        publish({update});
        await(store->download(tier));
        ASSERT_TRUE(engineBecomes(EngineState::Kind::ready));
        alerts.clear();
    }

    void publish(const QList<ModelVersion>& versions) {
        // A plain string heads every table, so each test also shows that an entry of the wrong
        // type is passed over and does not spoil the rest.
        QJsonArray rows{"not a row"};
        for (const ModelVersion& version : versions)
            rows.append(version.toJson());
        backend.on("/rest/v1/model_versions", StandInReply::json(rows));
    }

    Kind check(bool userInitiated = true) {
        await(registry.checkForBrainUpdates(userInitiated));
        return registry.otaState().kind;
    }

    // Asks for a real reply before looking at the launch, because the state alone would not prove
    // that the engine still works with the old file.
    void expectOldWeightsAnswer() {
        EXPECT_EQ(registry.versionString(tier), "1.0.0");
        EXPECT_EQ(reply("hi"), "Hello from the local brain.");
        EXPECT_EQ(standIn.launches().last().option("--model"), oldWeights);
    }
};

} // namespace

TEST_F(ModelUpdateTest, DownloadsVerifiesAndSwapsInTheNewestVersion) {
    // The installed brain has two candidates, and the newer must win whatever their order. The row
    // for a brain that is not installed must not start a download.
    publish({update, hub.publishUpdate(tier, "1.0.5", "older"), hub.publishUpdate(BrainTier::tovan, "2.0", "absent")});
    QStringList banners;
    QObject::connect(&registry, &ModelRegistryAndUpdateService::otaStateChanged, &registry,
                     [&] { banners.append(registry.otaState().statusBannerText().value_or("")); });
    const UsualUmask umask;
    check();
    EXPECT_THAT(filesOpenToOthers(brainFolder(tier)), testing::IsEmpty());
    banners.removeDuplicates();
    EXPECT_EQ(banners, QStringList({"Checking Supabase model_versions for OTA brain updates…",
                                    "Updating Velmora Nimbel to v1.1.0 (Smarter sorting)... 0%",
                                    "Verifying SHA-256 checksum for Velmora Nimbel v1.1.0…",
                                    "Hot-swapping Velmora Nimbel v1.1.0 in unified memory (0ms downtime)…",
                                    "Updated Velmora Nimbel to v1.1.0 (Smarter sorting) · Hot-swapped in memory"}));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, "Download Brain Update for Velmora Nimbel (v1.1.0)?");
    EXPECT_EQ(Sandbox::read(standIn.launches().last().option("--model")), QByteArray(1000, 'n'));
    EXPECT_FALSE(QFile::exists(oldWeights));
    EXPECT_EQ(manager.statusLine(), "Velmora Nimbel v1.1.0");
    EXPECT_EQ(check(), Kind::upToDate);
    // A new store on the same folder has to recognise the updated weights as installed, as the app
    // would after a restart.
    EXPECT_TRUE(ModelStore(settings, confirmer, http, addresses, {hub.catalog()}).isReady(tier));

    // Deleting drops the update as well, so the next download brings back version 1.0.0 from the
    // catalog.
    await(store->deleteFiles(tier));
    await(store->download(tier));
    expectOldWeightsAnswer();
}

TEST_F(ModelUpdateTest, ATableThatCannotBeReadIsAFailureOnlyTheAskingUserSees) {
    for (const auto& answered : {StandInReply::text("[]", 500), StandInReply::text("<html>")}) {
        backend.on("/rest", answered);
        // Clearing the state keeps the failure of the round before from being read as this round's
        // result. The unasked check must then stay idle, while the same answer fails for a user
        // who asked.
        registry.setOtaState({});
        EXPECT_EQ(check(false), Kind::idle);
        EXPECT_EQ(check(), Kind::failed);
    }
    const ScopedEnvironment noKey("SUPABASE_ANON_KEY", std::nullopt);
    registry.setOtaState({});
    EXPECT_EQ(check(), Kind::failed);
}

TEST_F(ModelUpdateTest, AppliesOnlyWhatTheUserOrThePolicyAllows) {
    EXPECT_EQ(check(false), Kind::idle);
    EXPECT_TRUE(alerts.isEmpty());
    answer = false;
    EXPECT_EQ(check(), Kind::idle);
    expectOldWeightsAnswer();

    settings.setFilePermissionMode(Policy::neverAsk);
    EXPECT_EQ(check(false), Kind::completed);
    // Still the one alert from the declined check: the unasked check that neverAsk allowed added
    // none.
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(ModelUpdateTest, ABadUpdateLeavesTheOldWeightsInUse) {
    ModelVersion wrongDigest = update;
    wrongDigest.sha256 = QString(64, 'a');
    ModelVersion noDigest = update;
    noDigest.sha256 = "../../escape";
    ModelVersion localFile = update;
    localFile.downloadURL = "file:///etc/passwd";
    standIn.setScript({.refusedModel = update.weights()->name});

    for (const ModelVersion& bad : {wrongDigest, noDigest, localFile, update}) {
        publish({bad});
        EXPECT_EQ(check(), Kind::failed);
        expectOldWeightsAnswer();
    }
}

TEST_F(ModelUpdateTest, TheOldWeightsAnswerDuringADownloadThatDeletingCancels) {
    hub.breakNextAfter(500, StandInReply::Ending::stall);
    auto checking = registry.checkForBrainUpdates(true);
    // Half of the update's 1000 bytes have arrived and the transfer hangs, so the reply below is
    // given while the download is still open.
    ASSERT_TRUE(waitUntil([this] { return registry.otaState().fraction == 0.5; }));
    expectOldWeightsAnswer();

    await(store->deleteFiles(tier));
    // The check is awaited after the deletion, which has to release it. It ends as idle, not
    // failed, since the user caused it, and no part file may bring the folder back.
    await(std::move(checking));
    EXPECT_EQ(registry.otaState().kind, Kind::idle);
    EXPECT_FALSE(QFile::exists(brainFolder(tier)));
}
