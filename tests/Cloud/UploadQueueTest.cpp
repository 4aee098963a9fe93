/*
 * Checks the queue that keeps survey rows in the settings until the backend has dealt with them.
 * Rows go out in order, a pass stops at the first one that has to wait, and each failed pass
 * lengthens the delay before the next. Queues launched one after another over the same settings
 * show what survives a restart.
 */
#include "Cloud/BackendFixture.h"
#include "Cloud/PendingUploadQueue.h"

namespace {

const QString queueKey = "velmora.pendingInstallUploads";

} // namespace

class UploadQueueTest : public BackendFixture {
protected:
    PendingUploadQueue launch() { return {defaults, {http, config}}; }
};

// A row is dropped when taken (201) or when trying again would not help (409, 422). It stays after
// 401 and 503, which may pass.
TEST_F(UploadQueueTest, ARowLeavesOnlyWhenTakenOrRefusedForGood) {
    for (const auto& [status, stays] : {std::pair{201, false}, {409, false}, {422, false}, {401, true}, {503, true}}) {
        // Otherwise the row kept after 401 would still be there in the next round.
        defaults.remove(queueKey);
        backend.on("/", StandInReply::text("why", status));
        auto queue = launch();
        queue.enqueueWithoutFlush({.userName = "Ada"});
        await(queue.flush());
        EXPECT_EQ(defaults.contains(queueKey), stays) << status;
    }
    // The row left by the last round, 503, read back by a new queue.
    EXPECT_EQ(launch().items().at(0).lastError, "HTTP 503 why");
    const auto request = backend.requests("/rest/v1/install_responses").at(0);
    EXPECT_EQ(request.body, R"({"grounding_password":"","referred_by":"","user_name":"Ada"})");
    EXPECT_EQ(request.header("Prefer"), "return=minimal");
}

TEST_F(UploadQueueTest, AWaitingRowHoldsUpThoseBehindItAndBacksOff) {
    backend.onEach("/", {StandInReply::text("", 201), StandInReply::text("", 503)});
    auto queue = launch();
    for (const char* name : {"one", "two", "three"})
        queue.enqueueWithoutFlush({.userName = name});
    // The first pass delivers "one" and stops at "two", which then fails in all seven passes while
    // "three" is never tried. The delay doubles from 60 s, and 1920 s is capped at 1800 s.
    for (const auto delay : {60s, 120s, 240s, 480s, 960s, 1800s, 1800s}) {
        await(queue.flush());
        EXPECT_EQ(queue.retryDelay(), delay);
    }
    ASSERT_EQ(queue.items().size(), 2);
    EXPECT_EQ(queue.items()[0].attempts, 7);
    EXPECT_EQ(queue.items()[1].attempts, 0);

    backend.on("/", StandInReply::text("", 201));
    auto pass = queue.flush();
    // Added while a pass is under way, and still sent by the time that pass ends.
    queue.enqueue({.userName = "during the pass"});
    await(std::move(pass));
    EXPECT_TRUE(queue.items().isEmpty());
    EXPECT_FALSE(queue.retryDelay());
}

TEST_F(UploadQueueTest, RowsSurviveNoBackendNoNetworkAndAnEndInMidFlush) {
    {
        const ScopedEnvironment noKey("SUPABASE_ANON_KEY", std::nullopt);
        auto queue = launch();
        queue.enqueueWithoutFlush({.userName = "Ada"});
        await(queue.flush());
        EXPECT_TRUE(backend.requests().isEmpty());
    }
    {
        // Nothing is expected to listen on this port, so the connection fails without an answer.
        const ScopedEnvironment offline("VELMORA_URL_BACKEND", "http://127.0.0.1:1");
        auto queue = launch();
        await(queue.flush());
    }
    {
        // The server never answers, so the queue is destroyed with its request still open.
        backend.on("/", StandInReply::silence());
        auto queue = launch();
        queue.start();
        ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty(); }));
    }
    backend.on("/", StandInReply::text("", 201));
    auto queue = launch();
    // The refused connection and the cut-off request count one each, and the pass without a
    // backend counts none. The second shows that an attempt is saved before its answer is known.
    EXPECT_EQ(queue.items().at(0).attempts, 2);
    queue.start();
    EXPECT_TRUE(waitUntil([&] { return queue.items().isEmpty(); }));
}

TEST_F(UploadQueueTest, KeepsAQueueThatItCannotRead) {
    const QJsonArray damaged{QJsonObject{{"id", "no uuid"}}};
    defaults.set(queueKey, damaged);
    launch().enqueueWithoutFlush({});
    // The damaged value is moved aside before the new row is stored, so nothing is lost.
    EXPECT_EQ(defaults.value(queueKey + ".unreadable"), damaged);
}
