#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/ModelFile.h"
#include "Brain/Local/StandInModelServer.h"
#include "Journeys/RunningApp.h"
#include "TestSupport/BrainStandIn.h"

namespace {

const QString& bar = RunningApp::bar;

/// The fast local brain, as a finished download leaves it: files of their full size, each with its checked digest.
void installLocalBrain() {
    for (const BrainFile& file : BrainCatalog::spec(BrainTier::nimbel).files) {
        const auto placed = ModelFile::ofBrain(BrainTier::nimbel, file);
        QDir().mkpath(brainFolder(BrainTier::nimbel));
        QFile weights(placed.path());
        ASSERT_TRUE(weights.open(QIODevice::WriteOnly) && weights.resize(file.bytes)); // Sparse: no disk is used.
        Sandbox::write(placed.markerPath(), file.sha256.toUtf8());
    }
    RunningApp::setDefault("velmora.brain.selected", "nimbel");
}

TEST(Offline, ALocalBrainCallsAToolAndAnswersWithNoNetworkAtAll) {
    const StandInModelServer model(
        {.replies = {BrainStandIn::taggedCall("system_info"), "All is well on this machine."}});
    installLocalBrain();
    RunningApp app;
    app.startOffline();

    RunningApp::ask("Check how my computer is doing");
    EXPECT_TRUE(Desktop::showsText(bar, "All is well"));
    ASSERT_EQ(model.launches().size(), 1);
    const QList<QJsonObject> requests = model.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_THAT(Json::compact(requests[1]), HasText("system_info"));
    Desktop::screenshot("journey-offline", bar);
}

} // namespace
