#include "Support/HttpClient.h"

#include "Support/StopScope.h"
#include "TestSupport/StandInServer.h"
#include "TestSupport/Testing.h"

using Ending = StandInReply::Ending;
using Kind = Failure::Kind;

class HttpClientTest : public testing::Test {
protected:
    StandInServer server;
    HttpClient http;
};

TEST_F(HttpClientTest, AnyStatusIsAnAnswerWithItsBody) {
    for (const int status : {200, 400, 401, 404, 429, 503}) {
        server.on("/", StandInReply::text("héllo", status).splitEvery(2));
        const auto response = await(http.send(HttpRequest::postJson(server.url(), QJsonObject{{"a", 1}})));
        ASSERT_TRUE(response) << status << response.error().message;
        EXPECT_EQ(response->status, status);
        EXPECT_EQ(response->body, "héllo");
    }
    EXPECT_EQ(server.requests().last().body, R"({"a":1})");
}

TEST_F(HttpClientTest, TellsTheWaysOfFailingApart) {
    struct Case {
        const char* name;
        StandInReply reply;
        HttpRequest request;
        Kind kind;
    };
    const Case cases[] = {
        {"no head", StandInReply::silence(), {.idleTimeout = 50ms}, Kind::timedOut},
        {"stall", {.chunks = {"a"}, .ending = Ending::stall}, {.idleTimeout = 50ms}, Kind::timedOut},
        {"drip", {.chunks = QByteArrayList(5000, "a"), .pause = 5ms}, {.totalTimeout = 80ms}, Kind::timedOut},
        {"cut length", {.headers = {{"Content-Length", "9"}}, .chunks = {"a"}}, {}, Kind::failed},
        {"too large", StandInReply::text(QByteArray(2000, 'a')), {.maxBodyBytes = 1000}, Kind::failed},
    };
    for (auto [name, reply, request, kind] : cases) {
        server.on("/", reply);
        request.url = server.url();
        const auto response = await(http.send(request));
        ASSERT_FALSE(response) << name;
        EXPECT_EQ(response.error().kind, kind) << name;
        EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; })) << name;
    }
    EXPECT_EQ(await(http.send({.url = QUrl("http://127.0.0.1:1")})).error().kind, Kind::failed);
    EXPECT_FALSE(await(http.send({.url = QUrl("file:///etc/passwd")})));
}

TEST_F(HttpClientTest, StoppingOrDroppingClosesTheConnection) {
    server.on("/", {.chunks = {"a"}, .ending = Ending::stall});
    StopScope scope;
    auto stream = await(http.open({.url = server.url()}, scope.token()));
    ASSERT_TRUE(stream);
    scope.stop();
    EXPECT_EQ(collect(std::move(stream->body)).failure, Failure::cancelled());
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));

    EXPECT_TRUE(await(http.open({.url = server.url()})));
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(HttpClientTest, KeysAndBodiesStayWithTheirOrigin) {
    StandInServer other;
    other.on("/", StandInReply::text("there"));
    server.on("/first", StandInReply::redirect(QUrl("/second"), 307));
    server.on("/second", StandInReply::redirect(other.url("/third")));
    const HttpHeaders headers{{"Authorization", "Bearer k"}, {"x-api-key", "k"}, {"Range", "bytes=5-"}};

    const auto response = await(http.send(HttpRequest::postJson(server.url("/first"), "secret", headers)));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "there");
    EXPECT_EQ(server.requests("/second").at(0).header("x-api-key"), "k");
    const auto arrived = other.requests().at(0);
    EXPECT_EQ(arrived.method + arrived.body + arrived.header("Authorization") + arrived.header("x-api-key"), "GET");
    EXPECT_EQ(arrived.header("Range"), "bytes=5-");

    server.on("/second", StandInReply::redirect(other.url(), 307));
    EXPECT_EQ(await(http.send(HttpRequest::postJson(server.url("/second"), "secret")))->status, 307);
    EXPECT_EQ(other.requests().size(), 1);

    server.on("/loop", StandInReply::redirect(QUrl("/loop")));
    EXPECT_EQ(await(http.send({.url = server.url("/loop")}))->status, 302);
}

TEST_F(HttpClientTest, ASlowReaderHoldsTheServerBackAndLosesNothing) {
    const QByteArray body(48 << 20, 'x');
    server.on("/", StandInReply::text(body));
    auto stream = await(http.open({.url = server.url()}));
    ASSERT_TRUE(stream);
    runEventLoop(300ms);
    EXPECT_EQ(server.openConnections(), 1);
    const auto response = await(stream->readAll(body.size()));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body.size(), body.size());
}
