#include "Brain/Chat/ToolTagFilter.h"
#include "TestChat.h"
#include "TestSupport/Testing.h"

namespace {

struct Prompts : testing::Test, TestChat {
    PromptBook book{tools};
};

TEST_F(Prompts, PutWhatStaysTheSameFirstThenTheToolsThenTheContext) {
    const QString bare = book.system(AssistantMode::searcher, false, true, {});
    EXPECT_THAT(bare, HasText("lists or emoji.\n\nYou are in Searcher mode"));
    EXPECT_THAT(book.system(AssistantMode::searcher, false, false, {}), HasText("\nKeep replies concise."));

    const QString tools = book.system(AssistantMode::searcher, true, true, {});
    EXPECT_TRUE(tools.startsWith(bare));
    EXPECT_TRUE(tools.endsWith("Available tools:\n"
                               R"([{"description":"Repeats in\/out","name":"echo",)"
                               R"("parameters":{"properties":{},"type":"object"}}])"));
    const QString full = book.system(AssistantMode::searcher, true, true, "# Context\nlines");
    EXPECT_EQ(full, tools + "\n\n# Context\nlines");
    EXPECT_EQ(PromptBook::withoutToolSection(full), bare + "\n\n# Context\nlines");
    EXPECT_EQ(PromptBook::withoutToolSection(tools), bare);
    EXPECT_EQ(PromptBook::withoutToolSection(bare), bare);
}

TEST_F(Prompts, SayWhatTheComputerIsAndNeverThatItIsAMac) {
    const QString opening = "You are Velmora, a warm, quick-witted AI sidekick who lives in the ";
    for (const auto& [desktop, lives] : {
             std::pair{"KDE Plasma", "KDE Plasma panel"},
             {"", "desktop's panel"},
         }) {
        const PromptBook onThisComputer(tools, {.desktop = desktop, .system = "Debian GNU/Linux 12 (bookworm)"});
        EXPECT_THAT(onThisComputer.system(AssistantMode::assistant, true, true, {}),
                    HasText(opening + lives +
                            " and runs natively on the user's Debian GNU/Linux 12 (bookworm) computer. Today is "))
            << desktop;
    }
    // With the program's own tools, whose descriptions the model reads as facts about this computer too.
    const QString prompt = PromptBook(ToolRegistry::shared()).system(AssistantMode::assistant, true, true, {});
    EXPECT_THAT(prompt, HasText(PromptBook::Host::current().system + " computer. Today is "));
    for (const char* mac :
         {"macOS menu bar", "user's Mac", "this Mac", "their Mac", "macOS version", "macOS Spotlight", "Apple Vision",
          "SceneKit", "Mac App Automation,", "MAC CAPABILITY", "Mac tools", "Local macOS"})
        EXPECT_THAT(prompt, testing::Not(HasText(mac))) << mac;
}

TEST_F(Prompts, OfferToolsOnlyForRequestsToAct) {
    using enum AssistantMode;
    for (const auto& [prompt, mode, hasImages, offers] : {
             std::tuple{"Open Safari", assistant, false, true},
             {"what's today's date", assistant, false, true},
             {"use  Blender", custom, false, true},
             {"hello", fileSearcher, false, true},
             {"a joke about a runner", assistant, false, false},
             {"Open Safari", debater, false, false},
             {"Open Safari", fileSearcher, true, false},
             {"Open it\n\n[Mac App Automation Result]: done", fileSearcher, false, false},
             {"Check\n\n[Quillo Laptop Navigator Telemetry]", assistant, false, false},
             // The computer, by the names that its owner gives it.
             {"How is my computer doing?", assistant, false, true},
             {"Is this laptop OK", assistant, false, true},
             {"how's my PC", assistant, false, true},
             {"what's inside this machine?", assistant, false, true},
             {"is my Mac fine", assistant, false, true},
             {"is my computer's fan loud", assistant, false, true},
             // Not the computer, but what is named after it, or another one.
             {"Who invented the computer?", assistant, false, false},
             {"Recommend a laptop for a student", assistant, false, false},
             {"Help with my computer science homework", assistant, false, false},
             {"Explain this machine-learning paper", assistant, false, false},
             {"Is a PC better than a Mac for gaming?", assistant, false, false},
         })
        EXPECT_EQ(PromptBook::shouldOfferTools(prompt, mode, hasImages), offers) << prompt;
}

TEST_F(Prompts, AskAfterThisComputersFactsOnlyWhenTheQuestionIsAboutItsOwn) {
    for (const auto& [words, asks] : {
             std::pair{"How's my laptop doing?", true},
             {"check my PC", true},
             {"What processor does this computer have?", true},
             {"How much memory do I have?", true},
             {"is my battery full", true},
             {"how much free space is left on my disk", true},
             {"How is this machine holding up?", true},
             {"Is my computer fast enough for Fortnite?", true},
             // Memory, a processor or a laptop, but not this computer's facts.
             {"How much memory does a goldfish have?", false},
             {"What is RAM?", false},
             {"Which laptop should I buy with 16 GB of RAM?", false},
             {"What's the best processor for gaming?", false},
             {"I left my laptop on the train, what now?", false},
             {"How is my computer science class going?", false},
             {"Tell me a joke", false},
         })
        EXPECT_EQ(PromptBook::asksForMachineFacts(words), asks) << words;
}

TEST_F(Prompts, ReadCallsInTheFormsThatModelsWrite) {
    const ToolRegistry twoTools{
        {tools.tools().first(),
         {.name = "say",
          .parameters = ToolRegistry::schema({{"text", ToolRegistry::property("string", "What to say")}}, {"text"})}}};
    const PromptBook reader(twoTools);
    for (const auto& [text, arguments] : {
             std::pair{R"(<tool_call>{"name": "echo", "arguments": {"a": 1}}</tool_call> and {so})", R"({"a":1})"},
             {"```json\n{\"name\": \"echo\", \"parameters\": {\"a\": 1}}\n```", R"({"a":1})"},
             {R"({"name": "echo"})", "{}"},
             {R"({"name": "echo", "arguments": 3})", "{}"},
             {R"(Checking. {"name": "say", "arguments": {"text": "hi"}} Done.)", R"({"text":"hi"})"},
             {R"({'name': 'say', 'arguments': {'text': 'it\'s "so"', 'loud': True}})",
              R"({"loud":true,"text":"it's \"so\""})"},
             // A tool that takes no arguments is called by its name alone, whatever follows it.
             {R"({"name": "echo", "arguments": {"}})", "{}"},
             {R"({"name": "echo",)", "{}"},
             {R"({"name": "say", "arguments": {"})", "no call"},
             {R"({"name": "Echo"})", "no call"},
             {"} {", "no call"},
         })
        EXPECT_EQ(reader.parseToolCall(text).value_or(ToolCall{.arguments = "no call"}).arguments, arguments) << text;
}

TEST(ToolTagFilter, HidesACallInEachShapeThatModelsWriteHoweverItIsSplit) {
    const QString call = R"({"name": "echo", "arguments": {"in": "a \"}\" {"}})";
    const QString cut = R"({"name": "echo", "arguments": {"})";
    for (const auto& [answer, shown, captured] : {
             std::tuple<QString, QString, QString>{"\n" + call + "\n", "\n", call + "\n"},
             {"Let me check. " + call + " It is noon.", "Let me check. ", call + " It is noon."},
             {"```json\n" + call + "\n```", "", call + "\n```"},
             {"{'name': 'echo', 'arguments': {}}", "", "{'name': 'echo', 'arguments': {}}"},
             {"a <b> <<tool <tool_call>{1}<tool_call>", "a <b> <<tool ", "{1}<tool_call>"},
             // Cut short, it is a call all the same: whether it can be read is for the reader of calls to say.
             {"Sure " + cut, "Sure ", cut},
             // Objects of other shapes, or that name no tool, code and words are shown.
             {R"({"name": "Ada", "born": 1815})", "", ""},
             {R"({"name": "nothing"} and {"name": "more")", "", ""},
             {R"({"parameters": {}, "name": "x"})", "", ""},
             {"```python\nprint({1})\n```", "", ""},
             {"x = {a} `b` ``c``", "", ""},
         }) {
        for (qsizetype size = 1; size <= answer.size(); ++size) {
            ToolTagFilter filter{.toolNames = {"echo"}};
            QString seen;
            for (qsizetype start = 0; start < answer.size(); start += size)
                seen += filter.feed(answer.mid(start, size));
            seen += filter.finish();
            EXPECT_EQ(seen, captured.isEmpty() ? answer : shown) << answer << " in pieces of " << size;
            EXPECT_EQ(filter.captured.value_or(""), captured) << answer << " in pieces of " << size;
        }
    }
    // Told of no tools, it hides tagged calls alone.
    ToolTagFilter tagsOnly;
    EXPECT_EQ(tagsOnly.feed(call) + tagsOnly.finish(), call);
}

} // namespace
