/*
 * Runs whole chat turns against a server that plays scripted replies, and checks how tool calls,
 * progress, reasoning and stopping are handled. start() installs the replies, builds the opening
 * messages and runs the active runner. Tests then compare the returned text, the events meant for
 * the user and the request bodies that the server recorded. Events, requests and echoed calls pile
 * up over a test, so a test with several turns clears them or counts from where it began. The last
 * test needs no server and gives a conversation memory its times by hand.
 */
#include "Brain/Chat/ConversationMemory.h"
#include "Brain/Chat/StandardTools.h"
#include "TestChat.h"
#include "TestSupport/Testing.h"

namespace {

using BrainStandIn::chat;
using BrainStandIn::taggedCall;
using Style = ChatTurnRunner::ToolStyle;
using testing::ElementsAre;

/// The program's system_info, on a computer whose facts are known.
ToolRegistry::Tool knownMachine() {
    ToolRegistry::Tool tool = StandardTools::systemInfo();
    // Only the run function is replaced, so the name and the rest of the definition stay the
    // program's own. The lambda is a coroutine: anything it captured would live in the lambda
    // object and not in the coroutine's frame.
    tool.run = [](QJsonObject, std::stop_token) -> QCoro::Task<QString> {
        co_return ToolRegistry::json({{"chip", "AMD EPYC 7B13"}, {"memory_gb", 24}, {"operating_system", "Debian"}});
    };
    return tool;
}

// The order of the members matters: machineRunner is built from machineTools and must come after
// it. A test that needs the known computer points `active` at machineRunner before it calls
// start().
struct TurnLoop : testing::Test, TestChat {
    ToolRegistry machineTools{{tools.tools().first(), knownMachine()}};
    ChatTurnRunner machineRunner{http, machineTools, settings, logger};
    const ChatTurnRunner* active = &runner;
    StandInServer server;
    std::vector<BrainEvent> events;
    // Once stop is requested it stays so, and any later turn in the same test would start out
    // cancelled.
    std::stop_source stop;

    // Set only when a turn succeeds; after a failed one it still holds the reply of the turn
    // before.
    std::optional<ChatTurnRunner::Reply> lastReply;

    /// The text of the reply, which is kept in `lastReply`.
    QCoro::Task<Result<QString>> start(Style style, QList<StandInReply> replies, QString prompt = "Do it",
                                       std::optional<ChatTurnRunner::Turn::MachineQuestion> aboutMachine = {}) {
        // Each request takes the next reply, and the last one is used again when more requests
        // come than there are replies.
        server.onEach(BrainStandIn::chatPath, replies);
        // Only the tagged style describes the tools in the system prompt; the native style sends
        // them in the request's own "tools" field.
        const QString system = active->promptBook().system(AssistantMode::assistant, style == Style::tagged, true, {});
        const auto reply =
            co_await active->run({.endpoint = {.baseURL = server.url()},
                                  .messages = ConversationMemory().openingMessages(system, {.prompt = prompt}),
                                  .tools = style,
                                  .maxTokens = 400,
                                  .aboutMachine = std::move(aboutMachine),
                                  .onEvent = [this](const BrainEvent& event) { events.push_back(event); }},
                                 stop.get_token());
        if (!reply)
            co_return fail(reply.error());
        lastReply = *reply;
        co_return reply->text;
    }

    // The index counts all requests since the test began, not those of the latest turn.
    QJsonValue sent(qsizetype request) const { return server.requests().at(request).json(); }
};

// Requests 0 and 1 offer the tools. The third does not, which leaves the model nothing to do but
// answer.
TEST_F(TurnLoop, RunsNativeCallsInOrderAndOffersToolsTwice) {
    const auto reply = await(start(Style::native, {BrainStandIn::toolCalls({{"echo", {{"n", 1}}}, {"nothing", {}}}),
                                                   BrainStandIn::toolCall("echo", {{"n", 2}}), chat({"Do", "ne"})}));
    EXPECT_EQ(reply, "Done");
    EXPECT_THAT(textsOf(events, BrainEvent::Kind::status), ElementsAre("Echoing…", "Working…", "Echoing…"));
    EXPECT_EQ(sent(1)["tools"][0]["function"]["name"], "echo");
    EXPECT_TRUE(sent(2)["tools"].isUndefined());
    // Messages 0 and 1 are the system prompt and the question, 2 holds both calls, and 3 and 4 are
    // their results in the order of the calls. An unknown tool gets a result that says so, and the
    // turn goes on.
    const QJsonValue messages = sent(1)["messages"];
    EXPECT_EQ(messages[2]["tool_calls"].toArray().size(), 2);
    EXPECT_EQ(Json::compact(messages[3]),
              R"({"content":"{\"n\":1}","name":"echo","role":"tool","tool_call_id":"id_echo"})");
    EXPECT_THAT(messages[4]["content"].toString(), HasText("Unknown tool nothing"));
}

TEST_F(TurnLoop, SaysHowFarALongPromptIsReadAndNothingOfAShortOneAndShowsNoBlankBeforeTheFirstWord) {
    const auto progress = [](int total, int cached, int processed) {
        return Json::compact(QJsonObject{
            {"choices", QJsonArray{QJsonObject{{"delta", QJsonObject{{"content", QJsonValue::Null}}}}}},
            {"prompt_progress", QJsonObject{{"total", total}, {"cache", cached}, {"processed", processed}}}});
    };
    // As llama-server tells it: once before the first batch, and after each batch.
    const auto reply = [&](int total, int cached, QList<int> processed) {
        // A line break first, as llama-server sends for a model whose template opens the answer.
        QByteArrayList events{BrainStandIn::delta({{"content", "\n"}})};
        for (const int read : processed)
            events << progress(total, cached, read);
        return StandInReply::events(events << BrainStandIn::delta({{"content", "Hi"}}) << "[DONE]");
    };
    // The share is taken of what the cache lacks: with 1000 in total and 200 cached, 800 are left
    // to read, so 600 processed means 400 of 800, or 50%. In the last row only 100 are left, and
    // nothing is shown.
    for (const auto& [total, cached, processed, shown] : {
             std::tuple{1000, 200, QList{200, 600, 1000}, QStringList{"Reading…", "Reading… 50%", ""}},
             // Shorter than a batch: no figure that would stand at 0 % until the end.
             {430, 200, {200, 430}, {"Reading…", ""}},
             {1000, 900, {900, 1000}, {}},
         }) {
        events.clear();
        EXPECT_EQ(await(start(Style::none, {reply(total, cached, processed)})), "Hi");
        EXPECT_EQ(textsOf(events, BrainEvent::Kind::passing), shown) << cached;
        EXPECT_THAT(textsOf(events, BrainEvent::Kind::token), ElementsAre("Hi"));
    }
}

// The tag is cut after "<tool", so text that could be the start of a tag has to be held back until
// more arrives. In the second answer "<3" turns out to be no tag and is shown.
TEST_F(TurnLoop, RunsACallThatTheServerLeftAsTaggedTextWhileToolsWereOfferedNatively) {
    const auto reply = await(
        start(Style::native, {chat({"\n<tool", R"(_call>{"name": "echo", "arguments": {"n": 3}})", "\n</tool_call>"}),
                              chat({"Three <3"})}));
    EXPECT_EQ(reply, "Three <3");
    EXPECT_THAT(textsOf(events, BrainEvent::Kind::status), ElementsAre("Echoing…"));
    EXPECT_EQ(echoed.size(), 1);
    EXPECT_EQ(sent(1)["tools"][0]["function"]["name"], "echo");
    // The call goes back as tagged text, the way the model wrote it, and not as native
    // "tool_calls". Its arguments are written anew, so {"n": 3} becomes {"n":3}.
    EXPECT_EQ(sent(1)["messages"][2]["content"], R"(<tool_call>{"name": "echo", "arguments": {"n":3}}</tool_call>)");
    EXPECT_THAT(sent(1)["messages"][3]["content"].toString(), HasText(R"(<tool_result name="echo">{"n":3})"));
}

TEST_F(TurnLoop, TakesACallWrittenAsJSONInTheShapesThatSmallModelsWriteAsTheCallOfAnOfferedTool) {
    const QString call = R"({"name": "echo", "arguments": {"n": 4}})";
    const QString ran = R"({"n":4})";
    // Empty arguments mean that no tool runs and a single request is made. Otherwise the second
    // request fetches "Four", which takes the place of the call, its code fence and any text after
    // it; text before the call is kept.
    for (const auto& [style, pieces, reply, arguments, requests] : {
             // The cut after nine characters leaves {"name": in the first piece, so everything
             // from the brace on must be held until it is clear whether it is a call.
             std::tuple{Style::tagged, QStringList{"\n", call.first(9), call.sliced(9)}, QString("Four"), ran, 2},
             {Style::native, {call}, "Four", ran, 2},
             {Style::tagged, {"Sure. ", call, " It is 4."}, "Sure. Four", ran, 2},
             {Style::tagged, {"```json\n", call, "\n```"}, "Four", ran, 2},
             {Style::tagged, {"{'name': 'echo', 'arguments': {'n': 4}}"}, "Four", ran, 2},
             // Malformed, as small models write now and then: a tool that takes no arguments runs all the same.
             {Style::tagged, {R"({"name": "echo", "arguments": {"}})"}, "Four", "{}", 2},
             // A tool that is not offered, JSON of another shape, or no tools at all: the answer is the text.
             {Style::tagged, {R"({"name": "nothing"})"}, R"({"name": "nothing"})", "", 1},
             {Style::tagged, {R"({"n": 4} is how.)"}, R"({"n": 4} is how.)", "", 1},
             {Style::none, {call}, call, "", 1},
         }) {
        events.clear();
        echoed.clear();
        // The server's record is not cleared between rows, so the requests of this turn are
        // counted as a difference.
        const auto requestsBefore = server.requests().size();
        EXPECT_EQ(await(start(style, {chat(pieces), chat({"Four"})})), reply) << pieces.join("");
        EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), reply) << "nothing of the call shows first";
        EXPECT_EQ(echoed.size(), arguments.isEmpty() ? 0 : 1) << pieces.join("");
        EXPECT_EQ(server.requests().size() - requestsBefore, requests) << pieces.join("");
        // EXPECT does not end the test, so the size is checked again here to keep sent() from
        // reaching past the last request when the count above was wrong.
        if (!arguments.isEmpty() && style == Style::tagged && server.requests().size() > requestsBefore + 1)
            EXPECT_EQ(sent(requestsBefore + 1)["messages"][2]["content"],
                      R"(<tool_call>{"name": "echo", "arguments": )" + arguments + "}</tool_call>");
        EXPECT_FALSE(lastReply && lastReply->restsOnFailedCall);
    }
}

/// Asked after this computer, the turn reads its facts first, as if the model had called the tool.
TEST_F(TurnLoop, ReadsThisComputersFactsBeforeTheModelIsAskedAfterThem) {
    active = &machineRunner;
    // These calls are run before the first request, so the model sees the call and its result in
    // the very first messages and one reply is enough. This holds for the style without tools too,
    // where both are written as tagged text.
    const ChatTurnRunner::Turn::MachineQuestion question{.calls = {{"call_1", "system_info", "{}"}}, .given = "Hi"};
    for (const Style style : {Style::tagged, Style::native, Style::none}) {
        events.clear();
        const QString answer = "You have 24 GB of memory. Enjoy!";
        EXPECT_EQ(await(start(style, {chat({"You have 24 GB", " of memory.", " Enjoy!"})}, "Hi", question)), answer);
        EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), answer);
        EXPECT_THAT(textsOf(events, BrainEvent::Kind::status), ElementsAre("Checking your Mac…"));
        const QJsonValue messages = sent(server.requests().size() - 1)["messages"];
        ASSERT_EQ(messages.toArray().size(), 4) << "system, question, call, result";
        const QString result = R"({"chip":"AMD EPYC 7B13","memory_gb":24,"operating_system":"Debian"})";
        if (style == Style::native) {
            EXPECT_EQ(messages[2]["tool_calls"][0]["function"]["name"], "system_info");
            EXPECT_EQ(messages[3]["content"], result);
        } else {
            EXPECT_EQ(messages[2]["content"], R"(<tool_call>{"name": "system_info", "arguments": {}}</tool_call>)");
            EXPECT_THAT(messages[3]["content"].toString(), HasText(result));
        }
        EXPECT_FALSE(lastReply->restsOnFailedCall);
    }
}

/// A small model, given the facts, may still state others: no sentence that does is shown, and what was found is
/// said where the answer says nothing of it.
TEST_F(TurnLoop, NeverShowsAFactOfThisComputerThatNothingGaveAndSaysWhatWasFound) {
    active = &machineRunner;
    // The 2 TB are in no tool result, only in the user's words here, and that is enough for the
    // second answer below to repeat them.
    const ChatTurnRunner::Turn::MachineQuestion question{.calls = {{"call_1", "system_info", "{}"}},
                                                         .given = "Is 24 GB enough? And my 2 TB disk?"};
    const QString found = "This computer has the processor AMD EPYC 7B13 and 24 GB of memory and runs Debian.";
    // Sentences are judged whole, even when they are spread over pieces: the Intel sentence goes,
    // "It runs smoothly!" stays. The summary is added there because no fact is left in the answer;
    // the second answer states the facts itself and gets none.
    for (const auto& [replies, shown] : {
             std::pair{QList<StandInReply>{
                           chat({"Your laptop has an Intel Core i7", " and 16 GB of RAM. It runs", " smoothly!"})},
                       "It runs smoothly! " + found},
             {{chat({"An AMD EPYC 7B13 with 24 GB, and your 2 TB disk is plenty."})},
              "An AMD EPYC 7B13 with 24 GB, and your 2 TB disk is plenty."},
             {{chat({"Claude 5.5 Quota: 95% remaining.\n", "Apple M5, 8 cores."})}, found},
             // The broken call that small models write is run too, and what follows it is checked the same.
             {{chat({R"({"name": "system_info", "arguments": {"}})"}), chat({"Your Snapdragon 8 Gen 2 is fast."})},
              found},
         }) {
        events.clear();
        // The prompt is only "Hi", so the words that vouch for a fact must come from the
        // question's `given` and not from the prompt.
        EXPECT_EQ(await(start(Style::tagged, replies, "Hi", question)), shown);
        EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), shown) << "nothing made up shows first";
        EXPECT_FALSE(lastReply->restsOnFailedCall);
    }
}

TEST_F(TurnLoop, HidesATaggedCallRunsItAndScoresIt) {
    const auto reply = await(
        start(Style::tagged, {chat({"One moment.<tool", R"(_call>{"name":"echo",)", R"("arguments":{"ok":false}})"}),
                              chat({"It failed <"})}));
    // The two answers are joined with a space. The final "<" might have begun a tag, so it is held
    // back and has to be released when the answer ends.
    EXPECT_EQ(reply, "One moment. It failed <");
    EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), reply);
    // The server stops before it writes this closing tag, so a call without one, as in the reply
    // above, is complete when the answer ends.
    EXPECT_EQ(sent(0)["stop"][0], "</tool_call>");
    EXPECT_EQ(sent(1)["messages"][2]["content"],
              R"(<tool_call>{"name": "echo", "arguments": {"ok":false}}</tool_call>)");
    EXPECT_THAT(sent(1)["messages"][3]["content"].toString(),
                HasText("<tool_result name=\"echo\">{\"ok\":false}</tool_result>\nUsing this result"));
    const auto card = logger.scorecards().at(0);
    // The call was valid JSON and counts as one attempt, but not as a success, because echo
    // returns its arguments and these say "ok": false.
    EXPECT_EQ(std::tuple(card.toolCallsValidJSON, card.macControlAttempts, card.macControlFirstTrySuccesses),
              std::tuple(1, 1, 0));
    EXPECT_EQ(logger.traces().at(0).userPrompt, "Do it");
}

TEST_F(TurnLoop, NeverRunsAThirdTaggedCallAndThenSaysWhatTheToolsSaid) {
    const QString reason = "Velmora does not organize hidden folders.";
    const QJsonObject refusal{{"ok", false}, {"error", reason}};
    // The one reply serves all three requests. The first two calls run; the third is left alone,
    // and the error that echo handed back becomes the answer.
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("echo", refusal)})})), reason);
    EXPECT_EQ(echoed.size(), 2);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(logger.traces().at(2).validJSONToolCall);
    // The later requests of a turn carry tool results, yet their traces must still name what the
    // user asked.
    for (const auto& trace : logger.traces())
        EXPECT_EQ(trace.userPrompt, "Do it");

    events.clear();
    const StandInReply again = chat({taggedCall("echo", refusal)});
    // Text that came before the third call is kept, and the tool's reason follows it after a
    // space.
    EXPECT_EQ(await(start(Style::tagged, {again, again, chat({"Trying again.<tool_call>", "{\"name\":\"echo\"}"})})),
              "Trying again. " + reason);
    EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), "Trying again. " + reason);
}

TEST_F(TurnLoop, AsksAgainWithoutToolsOnlyWhenAFailedCallWasAllThatCame) {
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Plain"})})), "Plain");
    EXPECT_TRUE(lastReply->restsOnFailedCall) << "made up, perhaps: not to be remembered";
    EXPECT_THAT(sent(0)["messages"][0]["content"].toString(), HasText("# Tools on this computer"));
    // The second attempt must not mention tools at all, so both their section in the system prompt
    // and the stop word are gone.
    EXPECT_THAT(sent(1)["messages"][0]["content"].toString(), testing::Not(HasText("# Tools on this computer")));
    EXPECT_TRUE(sent(1)["stop"].isUndefined());

    // Some text was already shown, so there is no second attempt: the count of three is two
    // requests from the turn above and one from this one.
    EXPECT_EQ(await(start(Style::tagged, {chat({"Well <tool_call>{"})})), "Well ");
    EXPECT_EQ(server.requests().size(), 3);

    // A small model may write a call again once the tools are gone: it stays hidden.
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Sure. " + taggedCall("nothing")})})),
              "Sure. ");
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Less <"})})), "Less <");
}

// Blank reasoning makes no event, and the rest is trimmed before it is shown. An answer of
// reasoning alone is an empty text, not a failure.
TEST_F(TurnLoop, ShowsReasoningAsStatusOnly) {
    const auto thoughts = StandInReply::events(
        {BrainStandIn::delta({{"reasoning", " \n"}}), BrainStandIn::delta({{"reasoning", " Let me see "}}), "[DONE]"});
    EXPECT_EQ(await(start(Style::none, {thoughts})), "");
    EXPECT_THAT(events, ElementsAre(BrainEvent::status("Thinking: Let me see")));
}

TEST_F(TurnLoop, StoppingClosesTheConnection) {
    auto run = start(Style::none, {chat({"Hel"}, StandInReply::Ending::stall)});
    // The reply stalls after "Hel", so only the stop can end this turn. Waiting for the first
    // event makes sure that the connection is open by then.
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    stop.request_stop();
    EXPECT_EQ(await(std::move(run)), fail(Failure::cancelled()));
    // The server notices the closing a little later, so the count is polled.
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(TurnLoop, StoppingDuringOneToolKeepsTheNextFromRunning) {
    // The stop comes while the first echo is running. That call still completes, but neither the
    // second call nor another request may follow.
    onEcho = [this] { stop.request_stop(); };
    const auto reply = await(start(Style::native, {BrainStandIn::toolCalls({{"echo", {}}, {"echo", {}}})}));
    EXPECT_EQ(reply, fail(Failure::cancelled()));
    EXPECT_EQ(echoed.size(), 1);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(ConversationMemory, KeepsSixExchangesUntilFiveMinutesOfSilence) {
    const auto start = ConversationMemory::Clock::now();
    ConversationMemory memory;
    for (int turn = 0; turn < 7; ++turn)
        memory.record(QString::number(turn), " reply\n", start);
    // A blank reply is not recorded: it would push out turn "1". Nor does it restart the silence,
    // or the turns would still be there at 301 seconds, only 101 after it.
    memory.record("unanswered", " ", start + 200s);

    EXPECT_EQ(memory.messagesForContext().size(), 12);
    // Seven exchanges were recorded and six are kept, so "0" is gone. The reply comes back
    // trimmed.
    EXPECT_EQ(memory.turns(start + 299s).first().user, "1");
    EXPECT_EQ(memory.turns(start + 299s).first().assistant, "reply");
    EXPECT_TRUE(memory.turns(start + 301s).isEmpty());
    // After the silence a new exchange starts from nothing and does not bring the old ones back.
    memory.record("later", "reply", start + 301s);
    EXPECT_EQ(memory.turns(start + 301s).size(), 1);
}

} // namespace
