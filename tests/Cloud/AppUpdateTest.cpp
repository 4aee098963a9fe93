#include "Cloud/AppUpdateService.h"
#include "Cloud/BackendFixture.h"
#include "Core/Confirmer.h"
#include "TestSupport/RecordingWorkspace.h"

using Kind = UpdateState::Kind;

class AppUpdateTest : public BackendFixture {
protected:
    void publish(const QJsonArray& releases) { backend.on("/rest/v1/app_versions", StandInReply::json(releases)); }

    // Answers yes to whatever is asked, so a check from the menu that finds a release goes
    // straight on to opening it.
    QCoro::Task<bool> record(Confirmation alert) {
        alerts.append(alert.title);
        co_return true;
    }

    QStringList alerts;
    Confirmer confirmer{std::bind_front(&AppUpdateTest::record, this)};
    RecordingWorkspace workspace;
    // Has to come after the confirmer and the workspace, because members are built in the order
    // they are declared.
    AppUpdateService updates{{http, config}, deployment, confirmer, &workspace};
};

TEST_F(AppUpdateTest, OffersOnlyAStrictlyNewerRelease) {
    // Parts compare as numbers, so 1.10.0 beats 1.9.9, which a text comparison would get wrong.
    // 1.10 equals v1.10.0, so the first of the two stays the choice.
    publish({release("1.9.9"), release("v1.10.0", "https://first"), release("1.10", "https://second")});
    await(updates.checkForUpdates(false));
    EXPECT_EQ(updates.availableUpdate().value().downloadURL, "https://first");

    for (const QJsonArray& releases : {QJsonArray{release("1.0")}, QJsonArray()}) {
        publish(releases);
        await(updates.checkForUpdates(false));
        EXPECT_EQ(updates.state().kind, Kind::upToDate);
        EXPECT_FALSE(updates.availableUpdate());
    }
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(AppUpdateTest, AFailedCheckSaysSoAndKeepsTheKnownRelease) {
    // Puts a known release in place, so the loop can show that a failed check does not take it
    // away.
    updates.previewAvailableUpdate("2.0.0", "2", "");
    // An error status, a body that is not JSON, and a row without its fields. The last must count
    // as a failure, not as being up to date.
    for (const auto& reply : {StandInReply::text("[]", 500), StandInReply::text("?"), StandInReply::text("[{}]")}) {
        backend.on("/", reply);
        await(updates.checkForUpdatesFromMenu());
        EXPECT_EQ(updates.state().kind, Kind::failed);
        EXPECT_TRUE(updates.availableUpdate());
    }
    EXPECT_EQ(alerts, QStringList(3, "Could not check for updates"));
    EXPECT_TRUE(Warnings::loggedLines().filter("up to date").isEmpty());
}

TEST_F(AppUpdateTest, ALocalRecordTakesThePlaceOfTheTable) {
    // While this file exists the server is not asked. The spaces around the address are dropped
    // before it is opened.
    Sandbox::write(SupabaseAppVersionChecker::localRecordPath(),
                   Json::compact(release("3.0", " https://a.example/v ")));
    await(updates.checkForUpdatesFromMenu());
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(alerts, QStringList{"Velmora v3.0 is available"});
    EXPECT_EQ(workspace.opened, QList{QUrl("https://a.example/v")});
    // Once the installer has been handed over, the offer is withdrawn.
    EXPECT_FALSE(updates.availableUpdate());
}

TEST_F(AppUpdateTest, HandsOffOnlyHttpsAndOnlyClaimsWhatOpened) {
    // A release whose installer is not on https is no failed check, and leaves nothing to press.
    for (const char* url : {"http://example.org/a", "https:///a", "file:///bin/sh"}) {
        publish({release("2.0", url)});
        await(updates.checkForUpdates(false));
        EXPECT_EQ(updates.state().kind, Kind::cannotOpen) << url;
        EXPECT_THAT(updates.state().message, HasText("is not https://")) << url;
        EXPECT_FALSE(updates.availableUpdate()) << url;
    }
    workspace.outcome = fail("No browser.");
    publish({release("2.0", "https://example.org/a")});
    await(updates.checkForUpdates(false));
    await(updates.downloadInstallAndRelaunch());
    EXPECT_EQ(updates.state(), (UpdateState{Kind::cannotOpen, "No browser."}));
    // Opening failed, so the offer stays and can be tried again.
    EXPECT_TRUE(updates.availableUpdate());
    // The one entry is the failed attempt just made. None of the three refused addresses got as
    // far as the workspace.
    EXPECT_EQ(workspace.opened.size(), 1);
}
