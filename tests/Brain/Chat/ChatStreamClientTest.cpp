/*
 * Checks how a streamed chat answer is read, first from raw bytes and then over HTTP. The parser
 * tests feed bytes and look at the chunks handed to the callback, or at the point where feed()
 * refuses more. The client tests go through a fixture: the server gets a scripted reply, one
 * request is sent, and its chunks and failure are collected. They then check either that collected
 * answer or the requests that the server recorded.
 */
#include "Brain/Chat/ChatStreamClient.h"

#include "Brain/Chat/ChatEventParser.h"
#include "Core/BrainTypes.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/Testing.h"

namespace {

using Kind = ChatChunk::Kind;

TEST(ChatEventParser, ReadsTheSameAnswerWhereverTheBytesAreSplit) {
    // The lines end in a mix of CRLF and LF, and much of the input must yield no chunk: the
    // keep-alive comment, broken JSON, an array in place of an object, an error that is a plain
    // string, and reasoning beside empty content. The last line comes after [DONE] and is dropped.
    const QByteArray events =
        ": keep-alive\r\nevent: message\r\n"
        R"(data: {"choices":[{"delta":{"content":null}}],"prompt_progress":{"total":900,"cache":100,"processed":612}})"
        "\n"
        R"(data: {"choices":[{"delta":{"reasoning":"hm","content":"Grüße 🐕"}}]})"
        "\r\n\r\ndata: {broken\n\ndata: [1]\n\n"
        R"(data:{"error":"ignored","choices":[{"delta":{"content":"","reasoning_content":"","reasoning":"hidden"}}]})"
        "\n"
        R"(data: {"choices":[{"delta":{"tool_calls":[{"index":1,"id":"b","function":{"name":"second"}},7,)"
        R"({"id":"a","function":{"name":"open_","arguments":"{"}}]},"finish_reason":"tool_calls"}]})"
        "\n"
        R"(data: {"choices":[{"delta":{"tool_calls":[{"index":0,"function":{"name":"app","arguments":"}"}}]},)"
        R"("finish_reason":null}]})"
        "\ndata:  [DONE] \n"
        R"(data: {"choices":[{"delta":{"content":"too late"}}]})";
    // Tool calls are gathered by index and given once, in index order, so "a" precedes "b"
    // although "b" came first. The entry without an index lands in slot 0, where "open_" and "app"
    // join to "open_app" and "{" and "}" to "{}"; the stray 7 is skipped. The later null does not
    // undo the finish reason "tool_calls".
    const QList<ChatChunk> expected{
        {Kind::reading, {}, {}, {.total = 900, .cached = 100, .processed = 612}},
        {Kind::reasoning, "hm", {}, {}},
        {Kind::text, "Grüße 🐕", {}, {}},
        {Kind::toolCalls, {}, {{"a", "open_app", "{}"}, {"b", "second", ""}}, {}},
        {Kind::finished, "tool_calls", {}, {}},
    };
    // The cut also falls inside the multi-byte characters and between CR and LF. At both ends of
    // the range one piece is empty, and feed() must accept that too.
    for (qsizetype split = 0; split <= events.size(); ++split) {
        QList<ChatChunk> chunks;
        ChatEventParser parser([&](const ChatChunk& chunk) { chunks.append(chunk); });
        ASSERT_TRUE(parser.feed(events.first(split)) && parser.feed(events.sliced(split)) && parser.finish());
        ASSERT_EQ(chunks, expected) << "split at " << split;
    }
}

TEST(ChatEventParser, GivesUpOnALineOrAnAnswerWithoutEnd) {
    const QString filler(100'000, 'x');
    const QJsonArray fragment{QJsonObject{{"function", QJsonObject{{"arguments", filler}}}}};
    // Each piece grows something different: the first has no line break and lengthens a single
    // line, while the other two are whole lines that add to the text or to the arguments of a
    // call. A limit on line length alone would miss those two.
    for (const QByteArray& piece : {filler.toUtf8(), "data:" + BrainStandIn::delta({{"content", filler}}) + '\n',
                                    "data:" + BrainStandIn::delta({{"tool_calls", fragment}}) + '\n'}) {
        ChatEventParser parser([](const ChatChunk&) {});
        int pieces = 0;
        // Counts the pieces taken before the first refusal. A hundred pieces would be 10,000,000
        // characters, so the limit must lie below that.
        while (pieces < 100 && parser.feed(piece))
            ++pieces;
        EXPECT_LT(pieces, 100);
    }
}

struct ChatClient : testing::Test {
    StandInServer server;
    HttpClient http;

    // A reply set for "/" also answers the longer paths below it, so one handler serves whatever
    // root a test picks. The call returns once the answer has ended, which keeps the recorded
    // requests in the order of the calls.
    Collected<ChatChunk> ask(const StandInReply& reply, const QString& root = {}, const QString& key = {}) {
        server.on("/", reply);
        return collect(ChatStreamClient(http).stream({server.url(root), key, "m", "42"}, {.maxTokens = 9}));
    }
};

// A trailing slash is dropped, and "v1beta" further up the path counts as a version. "v2" does
// not, so "/v1" is still added after it.
TEST_F(ChatClient, AddsTheVersionOnlyWhereTheRootLacksIt) {
    for (const auto& [root, path] : {std::pair{"", "/v1/chat/completions"},
                                     {"/v1/", "/v1/chat/completions"},
                                     {"/v1beta/openai", "/v1beta/openai/chat/completions"},
                                     {"/v2", "/v2/v1/chat/completions"}}) {
        ask(BrainStandIn::chat({}), root);
        EXPECT_EQ(server.requests().last().path(), path);
    }
    // QJsonObject keeps its keys sorted, so the whole body can be compared as text. This also
    // shows that neither tools nor stop words are sent when the turn has none.
    EXPECT_EQ(Json::compact(server.requests().last().json()),
              R"({"max_tokens":9,"messages":[],"model":"m","stream":true,"temperature":0.6})");
}

TEST_F(ChatClient, SendsAKeyInTheFormOfItsVendor) {
    // The form follows from the key itself: an empty one sends no Authorization, "plain" goes as a
    // bearer token, and one that starts like "AQ.new" goes in Google's own header together with
    // the project "42".
    for (const QString key : {"", "plain", "AQ.new"})
        ask(BrainStandIn::chat({}), {}, key);
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].header("Authorization"), "");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer plain");
    EXPECT_EQ(requests[1].header("x-goog-api-key"), "");
    EXPECT_EQ(requests[2].header("x-goog-api-key"), "AQ.new");
    EXPECT_EQ(requests[2].header("x-goog-user-project"), "42");
}

// Neither [DONE] nor a final line break arrives, but the finish reason is enough for a complete
// answer. The call gets a made-up id, and the two items are the calls and the finish.
TEST_F(ChatClient, FinishesAnAnswerThatLacksItsEndMarkerAndItsCallId) {
    const auto answer = ask(StandInReply::text(
        R"(data: {"choices":[{"delta":{"tool_calls":[{"function":{"name":"echo"}}]},"finish_reason":"stop"}]})"));
    ASSERT_EQ(answer.items.size(), 2);
    EXPECT_THAT(answer.items[0].calls[0].id.toStdString(), testing::MatchesRegex("call_.{8}"));
    EXPECT_FALSE(answer.failure);
}

TEST_F(ChatClient, SaysWhyAnAnswerFailed) {
    // The 404 reply stalls after its first bytes, so its message has to come from the status
    // without waiting for the body. Errors can also arrive inside a stream that began well; one
    // without a code is reported as HTTP 500. The last row has text but neither a finish reason
    // nor [DONE], which counts as broken off.
    for (const auto& [reply, message] : {
             std::pair{StandInReply::text("secret", 403), "check the API key"},
             {{.status = 404, .chunks = {"<html>"}, .ending = StandInReply::Ending::stall}, "wasn't found"},
             {StandInReply::events({R"({"error":{"code":429}})"}), "rate-limited"},
             {StandInReply::events({R"({"error":{"message":"secret"}})"}), "(HTTP 500)"},
             {BrainStandIn::chat({"Half"}, StandInReply::Ending::cutOff), ""},
             {StandInReply::events({BrainStandIn::delta({{"content", "Half"}})}), "broke off"},
         }) {
        const auto answer = ask(reply);
        ASSERT_TRUE(answer.failure) << message;
        EXPECT_THAT(answer.failure->message, HasText(message));
        EXPECT_FALSE(answer.failure->isCancelled());
    }
}

TEST_F(ChatClient, GivesUpOnASlowAnswerButNeverOnALongOne) {
    using namespace std::chrono_literals;
    // The waits are cut to 400 ms so that the deadlines pass within the test.
    const auto askPatiently = [this](const StandInReply& reply) {
        server.on("/", reply);
        return collect(ChatStreamClient(http).stream(
            {.baseURL = server.url(), .model = "m", .patience = {400ms, 400ms, 6}}, {.maxTokens = 9}));
    };
    const StandInReply keepAlive{.headers = {{"Content-Type", "text/event-stream"}},
                                 .chunks = QByteArrayList(400, ": ping\n\n"),
                                 .pause = 50ms,
                                 .ending = StandInReply::Ending::stall};
    StandInReply trickle = BrainStandIn::chat(QStringList(100, "a"));
    // A piece every 200 ms never leaves a gap of 400 ms, so this answer can only be caught by its
    // pace.
    trickle.pause = 200ms;
    for (const auto& [reply, what] :
         {std::pair{StandInReply::silence(), "no head"}, {keepAlive, "bytes but no word"}, {trickle, "a trickle"}}) {
        QElapsedTimer clock;
        clock.start();
        const auto answer = askPatiently(reply);
        ASSERT_TRUE(answer.failure) << what;
        EXPECT_EQ(*answer.failure, BrainError::tooSlow()) << what;
        // Left alone, the pings (400 at 50 ms) and the trickle (100 at 200 ms) would each last
        // about 20 seconds, so a time below 8 shows that the client gave up by itself.
        EXPECT_LT(clock.elapsed(), 8'000) << what;
    }

    // Far longer than the first word's deadline and many windows, at a pace that a real brain keeps.
    StandInReply honest = BrainStandIn::chat(QStringList(80, "word "));
    honest.pause = 20ms;
    const auto answer = askPatiently(honest);
    EXPECT_FALSE(answer.failure);
    // Eighty words and the finish.
    EXPECT_EQ(answer.items.size(), 81);

    // A local server sends a line break before it reads a long prompt, and then says how far it has read: neither is
    // a word, and the reading keeps the first word's wait open. A line break and then nothing is still too slow.
    const QByteArray lineBreak = R"(data: {"choices":[{"delta":{"content":"
"}}]})"
                                 "\n\n";
    const QByteArray progress =
        R"(data: {"choices":[{"delta":{}}],"prompt_progress":{"total":900,"cache":0,"processed":100}})"
        "\n\n";
    const QByteArray word = R"(data: {"choices":[{"delta":{"content":"word "}}]})"
                            "\n\n";
    // The ten progress events, 150 ms apart, take 1.5 seconds, well past the 400 ms allowed for a
    // first word.
    StandInReply reading{.headers = {{"Content-Type", "text/event-stream"}},
                         .chunks = QByteArrayList{lineBreak} + QByteArrayList(10, progress) + QByteArrayList(8, word) +
                                   QByteArrayList{R"(data: {"choices":[{"delta":{},"finish_reason":"stop"}]})"
                                                  "\n\n",
                                                  "data: [DONE]\n\n"},
                         .pause = 150ms};
    const auto read = askPatiently(reading);
    EXPECT_FALSE(read.failure) << "a long read of the prompt";
    StandInReply stalled{.headers = {{"Content-Type", "text/event-stream"}},
                         .chunks = {lineBreak},
                         .ending = StandInReply::Ending::stall};
    const auto stalledAnswer = askPatiently(stalled);
    ASSERT_TRUE(stalledAnswer.failure);
    EXPECT_EQ(*stalledAnswer.failure, BrainError::tooSlow());
}

} // namespace
