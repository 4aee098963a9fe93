/*
 * Follows a review from submission to its receivers: a CSV file, a webhook, a database table and a
 * queue of survey rows. What could not be sent is kept in the settings and goes out with a later
 * submission or flush. The tests change the replies between submissions and then compare the
 * status text, the requests received and what a newly launched service finds.
 */
#include "Cloud/BackendFixture.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"

class BetaReviewTest : public BackendFixture {
protected:
    // Each call gives a new service over the same settings and keychain, which is what a restart
    // looks like to it. The address is read through a function, so a test can change webhookURL
    // after the launch. The survey queue stays the fixture's and has to outlive the service.
    BetaReviewService launch() {
        return BetaReviewService({.defaults = defaults,
                                  .keychain = keychain,
                                  .session = http,
                                  .config = config,
                                  .webhookURL = [this] { return webhookURL; },
                                  .csvPath = Sandbox::path("data/reviews.csv"),
                                  .appVersion = "1.2.0",
                                  .surveyRows = &surveyRows});
    }

    StandInServer webhook;
    QString webhookURL = webhook.url("/exec").toString();
    PendingUploadQueue surveyRows{defaults, {http, config}};
};

TEST_F(BetaReviewTest, AReviewReachesTheFileBothReceiversAndTheSurveyTable) {
    StandInServer sheet;
    sheet.on("/", StandInReply::text("ok"));
    // The webhook only redirects, so the post counts as delivered once the redirect has been
    // followed to the second server.
    webhook.on("/", StandInReply::redirect(sheet.url("/echo")));
    backend.on("/", StandInReply::text("", 201));
    auto reviews = launch();
    // The rating of 9 is cut to 5. In the CSV the text loses its outer spaces, its line breaks
    // become single spaces and its quotes are doubled.
    const ReviewAnswers answers{9, "tier_1", "Voice", "yes", " a,\"b\"\r\nc\rd ", " Ada ", "a@b.c"};
    EXPECT_THAT(await(reviews.submitReview(answers)), HasText("database & Google Sheet."));

    const auto lines = Sandbox::read("data/reviews.csv").split('\n');
    // The header, one row, and the empty piece after the final line break.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("id,created_at,user_name,"));
    EXPECT_THAT(lines[1], HasText(R"(Z,Ada,a@b.c,5,tier_1,Voice,yes,"a,""b"" c d",1.2.0)"));
    EXPECT_EQ(webhook.requests().at(0).body, backend.requests("/rest/v1/beta_reviews").at(0).body);
    // Joined so that one comparison covers both: neither the webhook nor the server behind the
    // redirect may receive the backend's key.
    EXPECT_EQ(webhook.requests().at(0).header("apikey") + sheet.requests().at(0).header("apikey"), "");

    // Survey rows leave through their own queue and may still be under way when the submission
    // returns.
    ASSERT_TRUE(waitUntil([&] { return surveyRows.items().isEmpty(); }));
    const auto row = backend.requests("/rest/v1/install_responses").at(0).json();
    EXPECT_EQ(row["user_name"], "Ada <a@b.c>");
    EXPECT_EQ(row["referred_by"], "BETA_REVIEW:5STAR|tier=tier_1|sub=yes|fav=Voice");
    EXPECT_TRUE(launch().hasSubmittedReview());
}

TEST_F(BetaReviewTest, TheStatusTellsWhatBecameOfThisReview) {
    const auto accepted = StandInReply::text("", 201);
    const auto refused = StandInReply::text("", 500);
    auto reviews = launch();

    // A sign-in page as the answer does not count as delivery, so with the table refusing too, the
    // review is queued.
    webhook.on("/", StandInReply::text("<a href='https://accounts.google.com/v3/signin'>"));
    backend.on("/rest/v1/beta_reviews", refused);
    EXPECT_THAT(await(reviews.submitReview({.reviewText = "older"})), HasText("saved to beta_reviews.csv and queued"));

    // The waiting review takes the first reply and the new one the second. The status must speak
    // of the new one, which is still queued although something was delivered.
    backend.onEach("/rest/v1/beta_reviews", {accepted, refused});
    EXPECT_THAT(await(reviews.submitReview({.reviewText = "newer"})), HasText("queued"));
    ASSERT_EQ(reviews.pendingReviews().size(), 1);

    webhook.on("/", accepted);
    EXPECT_THAT(await(reviews.submitReview({})), HasText("synced to the Velmora Beta Review Google Sheet."));

    webhookURL = "ftp://example.org";
    const ScopedEnvironment noKey("SUPABASE_ANON_KEY", std::nullopt);
    Sandbox::resetHome();
    // With a file in the folder's place, data/reviews.csv cannot be created. The webhook address
    // and the key are unusable as well, so each way out fails.
    Sandbox::write("data", "a file where the folder belongs");
    EXPECT_THAT(await(reviews.submitReview({})),
                HasText("saved on this computer, but not sent. No backend is configured in this build. "
                        "beta_reviews.csv could not be written."));
}

TEST_F(BetaReviewTest, WaitingReviewsGoOutAfterARestartAndOnlyOnce) {
    defaults.set("velmora.beta.submittedReviewsHistory", "damaged");
    {
        auto reviews = launch();
        await(reviews.submitReview({.reviewText = "first"}));
    }
    // A history that cannot be read is set aside under another key instead of being overwritten.
    EXPECT_EQ(defaults.string("velmora.beta.submittedReviewsHistory.unreadable"), "damaged");

    webhook.on("/", StandInReply::text("ok"));
    auto reviews = launch();
    // Left running on purpose, so that the submission below overlaps with it.
    auto atLaunch = reviews.flushPendingReviews();
    await(reviews.submitReview({.reviewText = "second"}));
    EXPECT_TRUE(await(std::move(atLaunch)));
    // The first review's failed try, its second try, and the second review. A fourth request would
    // mean that the flush and the submission had both sent the waiting one.
    EXPECT_EQ(webhook.requests().size(), 3);
    EXPECT_TRUE(launch().pendingReviews().isEmpty());
    EXPECT_EQ(launch().submittedReviews().size(), 2);
}
