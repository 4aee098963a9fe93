#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/ModelFile.h"
#include "Brain/Local/StandInModelServer.h"
#include "Journeys/RunningApp.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Machine/Machine.h"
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

/// What the second brain kept, as its file holds it.
QString keptHistory() {
    return QString::fromUtf8(Sandbox::read(Folders::data() + "/SecondBrain/past_conversations.json"));
}

/// A processor that this computer does not have, as a small model makes one up.
QString inventedProcessor() {
    return Machine::processorName().contains("Apple") ? "Intel Core i9" : "Apple M5";
}

/// Asks one question on a fresh start without a network, once the local brain is in place. When the bar names this
/// computer's processor, `check` gets what it shows, while Velmora still runs.
void askOffline(const QString& question, const QString& picture, const std::function<void(const QString&)>& check) {
    installLocalBrain();
    RunningApp app;
    app.startOffline();
    RunningApp::ask(question);
    ASSERT_TRUE(Desktop::showsText(bar, Machine::processorName()));
    Desktop::screenshot(picture, bar);
    check(Desktop::readText(bar));
}

/// Small models write this for a tool that takes no arguments: arguments that do not parse. The tool runs all the
/// same, and the bar shows what it found where the answer says nothing of it.
TEST(Offline, ABrokenCallOfTheSystemToolStillShowsThisComputersProcessor) {
    const StandInModelServer model({.replies = {R"({"name": "system_info", "arguments": {"}})", "All is well."}});
    askOffline("check my PC", "journey-broken-call", [&](const QString& shown) {
        EXPECT_THAT(shown, testing::Not(HasText("arguments")));
        const QList<QJsonObject> requests = model.requests();
        ASSERT_EQ(requests.size(), 2);
        // Read first, before the model was asked, and once more for the model's own call.
        EXPECT_EQ(Json::compact(requests[1]).count("tool_result name=\\\"system_info"), 2);
        EXPECT_TRUE(waitUntil([] { return keptHistory().contains(Machine::processorName()); }));
    });
}

/// A small model that answers from what it guesses, with no call: its made-up figures never show, and the second brain
/// keeps none of them.
TEST(Offline, InventedFactsOfThisComputerNeverShowAndAreNotKept) {
    const QString invented = inventedProcessor();
    const StandInModelServer model(
        {.replies = {"Your laptop has an " + invented + " with 1024 GB of RAM. It is running great!"}});
    askOffline("How's my laptop doing?", "journey-invented-facts", [&](const QString& shown) {
        EXPECT_THAT(shown, HasText("running great"));
        EXPECT_THAT(shown, testing::Not(HasText(invented)));
        EXPECT_THAT(shown, testing::Not(HasText("1024")));
        ASSERT_TRUE(waitUntil([] { return keptHistory().contains(Machine::processorName()); }));
        EXPECT_THAT(keptHistory(), testing::Not(HasText(invented)));
        EXPECT_THAT(keptHistory(), testing::Not(HasText("1024")));
    });
}

} // namespace
