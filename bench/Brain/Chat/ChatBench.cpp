/*
 * Times the same streamed chat turn with 1,000 and 20,000 tokens, so that the short answer's cost
 * per token is the floor for the long one's and shows whether the cost grows with length.
 */
#include "Bench.h"
#include "Brain/Chat/TestChat.h"

namespace {

/// Through a loopback server, the client and the turn loop with its tag filter.
double microsecondsPerToken(int tokens) {
    TestChat chat;
    StandInServer server;
    auto answer = BrainStandIn::chat(QStringList(tokens, "word "));
    answer.chunks = {answer.chunks.join()};
    server.on(BrainStandIn::chatPath, answer);

    const double milliseconds = Bench::milliseconds([&] {
        int seen = 0;
        await(chat.runner.run({.endpoint = {.baseURL = server.url()},
                               .messages = {ChatStreamClient::user("Go on")},
                               .tools = ChatTurnRunner::ToolStyle::tagged,
                               .onEvent = [&seen](const BrainEvent&) { ++seen; }}));
        // Every event is counted, so this holds only if each token arrives as one event and the
        // turn sends no others.
        EXPECT_EQ(seen, tokens);
    });
    // 20,000 tokens in 400 ms make 20 µs a token, which the first row turns into 50,000 events/s.
    return milliseconds * 1000 / tokens;
}

TEST(ChatBench, StreamedTokens) {
    const double inShortAnswer = microsecondsPerToken(1'000);
    const double inLongAnswer = microsecondsPerToken(20'000);
    Bench::report({.what = "Chat events through client and turn loop",
                   .value = 1e6 / inLongAnswer,
                   .unit = "events/s",
                   .goal = "at least 50,000"});
    Bench::report({.what = "Cost of a token in an answer of 20,000",
                   .value = inLongAnswer,
                   .unit = "µs",
                   .goal = "within 1.5×",
                   .floor = inShortAnswer,
                   .floorName = "in one of 1,000"});
}

} // namespace
