#include "Brain/Chat/ConversationMemory.h"
#include "TestChat.h"
#include "TestSupport/Testing.h"

namespace {

using BrainStandIn::chat;
using BrainStandIn::taggedCall;
using Style = ChatTurnRunner::ToolStyle;
using testing::ElementsAre;

struct TurnLoop : testing::Test, TestChat {
    StandInServer server;
    std::vector<BrainEvent> events;
    std::stop_source stop;

    QCoro::Task<Result<QString>> start(Style style, const QList<StandInReply>& replies) {
        server.onEach(BrainStandIn::chatPath, replies);
        const QString system = runner.promptBook().system(AssistantMode::assistant, style == Style::tagged, true, {});
        return runner.run({.endpoint = {.baseURL = server.url()},
                           .messages = ConversationMemory().openingMessages(system, {.prompt = "Do it"}),
                           .tools = style,
                           .maxTokens = 400,
                           .onEvent = [this](const BrainEvent& event) { events.push_back(event); }},
                          stop.get_token());
    }

    QJsonValue sent(qsizetype request) const { return server.requests().at(request).json(); }
};

TEST_F(TurnLoop, RunsNativeCallsInOrderAndOffersToolsTwice) {
    const auto reply = await(start(Style::native, {BrainStandIn::toolCalls({{"echo", {{"n", 1}}}, {"nothing", {}}}),
                                                   BrainStandIn::toolCall("echo", {{"n", 2}}), chat({"Do", "ne"})}));
    EXPECT_EQ(reply, "Done");
    EXPECT_THAT(textsOf(events, BrainEvent::Kind::status), ElementsAre("Echoing…", "Working…", "Echoing…"));
    EXPECT_EQ(sent(1)["tools"][0]["function"]["name"], "echo");
    EXPECT_TRUE(sent(2)["tools"].isUndefined());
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

TEST_F(TurnLoop, RunsACallThatTheServerLeftAsTaggedTextWhileToolsWereOfferedNatively) {
    const auto reply = await(
        start(Style::native, {chat({"\n<tool", R"(_call>{"name": "echo", "arguments": {"n": 3}})", "\n</tool_call>"}),
                              chat({"Three <3"})}));
    EXPECT_EQ(reply, "Three <3");
    EXPECT_THAT(textsOf(events, BrainEvent::Kind::status), ElementsAre("Echoing…"));
    EXPECT_EQ(echoed.size(), 1);
    EXPECT_EQ(sent(1)["tools"][0]["function"]["name"], "echo");
    EXPECT_EQ(sent(1)["messages"][2]["content"], R"(<tool_call>{"name": "echo", "arguments": {"n":3}}</tool_call>)");
    EXPECT_THAT(sent(1)["messages"][3]["content"].toString(), HasText(R"(<tool_result name="echo">{"n":3})"));
}

TEST_F(TurnLoop, TakesAnAnswerThatIsNothingButACallsJSONAsTheCallOfAnOfferedTool) {
    const QString call = R"({"name": "echo", "arguments": {"n": 4}})";
    for (const auto& [style, pieces, reply, runs, requests] : {
             std::tuple{Style::tagged, QStringList{"\n", call.first(9), call.sliced(9)}, QString("Four"), 1, 2},
             {Style::native, {call}, "Four", 1, 2},
             // Malformed, as small models write now and then: a failed call, so asked again without tools.
             {Style::tagged, {R"({"name": "echo", "arguments": {"}})"}, "Four", 0, 2},
             // A tool that is not offered, JSON that is shown, or no tools at all: the answer is the text.
             {Style::tagged, {R"({"name": "nothing"})"}, R"({"name": "nothing"})", 0, 1},
             {Style::tagged, {call, " is how."}, call + " is how.", 0, 1},
             {Style::none, {call}, call, 0, 1},
         }) {
        events.clear();
        echoed.clear();
        const auto requestsBefore = server.requests().size();
        EXPECT_EQ(await(start(style, {chat(pieces), chat({"Four"})})), reply) << pieces.join("");
        EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), reply) << "nothing of the call shows first";
        EXPECT_EQ(echoed.size(), runs) << pieces.join("");
        EXPECT_EQ(server.requests().size() - requestsBefore, requests) << pieces.join("");
        if (runs > 0)
            EXPECT_EQ(sent(requestsBefore + 1)["messages"][2]["content"],
                      R"(<tool_call>{"name": "echo", "arguments": {"n":4}}</tool_call>)");
    }
}

TEST_F(TurnLoop, HidesATaggedCallRunsItAndScoresIt) {
    const auto reply = await(
        start(Style::tagged, {chat({"One moment.<tool", R"(_call>{"name":"echo",)", R"("arguments":{"ok":false}})"}),
                              chat({"It failed <"})}));
    EXPECT_EQ(reply, "One moment. It failed <");
    EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), reply);
    EXPECT_EQ(sent(0)["stop"][0], "</tool_call>");
    EXPECT_EQ(sent(1)["messages"][2]["content"],
              R"(<tool_call>{"name": "echo", "arguments": {"ok":false}}</tool_call>)");
    EXPECT_THAT(sent(1)["messages"][3]["content"].toString(),
                HasText("<tool_result name=\"echo\">{\"ok\":false}</tool_result>\nUsing this result"));
    const auto card = logger.scorecards().at(0);
    EXPECT_EQ(std::tuple(card.toolCallsValidJSON, card.macControlAttempts, card.macControlFirstTrySuccesses),
              std::tuple(1, 1, 0));
    EXPECT_EQ(logger.traces().at(0).userPrompt, "Do it");
}

TEST_F(TurnLoop, NeverRunsAThirdTaggedCallAndThenSaysWhatTheToolsSaid) {
    const QString reason = "Velmora does not organize hidden folders.";
    const QJsonObject refusal{{"ok", false}, {"error", reason}};
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("echo", refusal)})})), reason);
    EXPECT_EQ(echoed.size(), 2);
    EXPECT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(logger.traces().at(2).validJSONToolCall);
    for (const auto& trace : logger.traces())
        EXPECT_EQ(trace.userPrompt, "Do it");

    events.clear();
    const StandInReply again = chat({taggedCall("echo", refusal)});
    EXPECT_EQ(await(start(Style::tagged, {again, again, chat({"Trying again.<tool_call>", "{\"name\":\"echo\"}"})})),
              "Trying again. " + reason);
    EXPECT_EQ(textsOf(events, BrainEvent::Kind::token).join(""), "Trying again. " + reason);
}

TEST_F(TurnLoop, AsksAgainWithoutToolsOnlyWhenAFailedCallWasAllThatCame) {
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Plain"})})), "Plain");
    EXPECT_THAT(sent(0)["messages"][0]["content"].toString(), HasText("# Mac tools"));
    EXPECT_THAT(sent(1)["messages"][0]["content"].toString(), testing::Not(HasText("# Mac tools")));
    EXPECT_TRUE(sent(1)["stop"].isUndefined());

    EXPECT_EQ(await(start(Style::tagged, {chat({"Well <tool_call>{"})})), "Well ");
    EXPECT_EQ(server.requests().size(), 3);

    // A small model may write a call again once the tools are gone: it stays hidden.
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Sure. " + taggedCall("nothing")})})),
              "Sure. ");
    EXPECT_EQ(await(start(Style::tagged, {chat({taggedCall("nothing")}), chat({"Less <"})})), "Less <");
}

TEST_F(TurnLoop, ShowsReasoningAsStatusOnly) {
    const auto thoughts = StandInReply::events(
        {BrainStandIn::delta({{"reasoning", " \n"}}), BrainStandIn::delta({{"reasoning", " Let me see "}}), "[DONE]"});
    EXPECT_EQ(await(start(Style::none, {thoughts})), "");
    EXPECT_THAT(events, ElementsAre(BrainEvent::status("Thinking: Let me see")));
}

TEST_F(TurnLoop, StoppingClosesTheConnection) {
    auto run = start(Style::none, {chat({"Hel"}, StandInReply::Ending::stall)});
    ASSERT_TRUE(waitUntil([&] { return !events.empty(); }));
    stop.request_stop();
    EXPECT_EQ(await(std::move(run)), fail(Failure::cancelled()));
    EXPECT_TRUE(waitUntil([&] { return server.openConnections() == 0; }));
}

TEST_F(TurnLoop, StoppingDuringOneToolKeepsTheNextFromRunning) {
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
    memory.record("unanswered", " ", start + 200s);

    EXPECT_EQ(memory.messagesForContext().size(), 12);
    EXPECT_EQ(memory.turns(start + 299s).first().user, "1");
    EXPECT_EQ(memory.turns(start + 299s).first().assistant, "reply");
    EXPECT_TRUE(memory.turns(start + 301s).isEmpty());
    memory.record("later", "reply", start + 301s);
    EXPECT_EQ(memory.turns(start + 301s).size(), 1);
}

} // namespace
