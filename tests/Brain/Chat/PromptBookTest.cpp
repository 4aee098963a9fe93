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
    for (const char* mac : {"macOS menu bar", "user's Mac", "this Mac", "their Mac", "macOS version"})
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

TEST_F(Prompts, ReadCallsInTheFormsThatModelsWrite) {
    for (const auto& [text, arguments] : {
             std::pair{R"(<tool_call>{"name": "echo", "arguments": {"a": 1}}</tool_call> and {so})", R"({"a":1})"},
             {"```json\n{\"name\": \"echo\", \"parameters\": {\"a\": 1}}\n```", R"({"a":1})"},
             {R"({"name": "echo"})", "{}"},
             {R"({"name": "echo", "arguments": 3})", "{}"},
             {R"({"name": "Echo"})", "no call"},
             {R"({"name": "echo",})", "no call"},
             {"} {", "no call"},
         })
        EXPECT_EQ(book.parseToolCall(text).value_or(ToolCall{.arguments = "no call"}).arguments, arguments) << text;
}

TEST(ToolTagFilter, HoldsAnAnswerThatIsABareCallAndShowsAnyOtherAsSoonAsItCannotBeOne) {
    const QString call = R"({"name": "current_datetime", "arguments": {"in": "a \"}\" {"}})";
    for (const auto& [answer, bare] : {
             std::pair<QString, QString>{"\n" + call + "\n", call},
             // Whether it names a tool, and whether it parses, is for the reader of calls to say.
             {R"({"parameters": {}, "name": "x"})", R"({"parameters": {}, "name": "x"})"},
             {R"({"name": "cut)", R"({"name": "cut)"},
             {call + " It is noon.", ""},
             {"Here: " + call, ""},
             {R"({"name": "Ada", "born": 1815})", ""},
             {R"([{"name": "x"}])", ""},
         }) {
        for (qsizetype size = 1; size <= answer.size(); ++size) {
            ToolTagFilter filter;
            QString shown;
            for (qsizetype start = 0; start < answer.size(); start += size)
                shown += filter.feed(answer.mid(start, size));
            EXPECT_EQ(filter.bareCall().value_or(""), bare) << answer << " in pieces of " << size;
            EXPECT_EQ(shown, bare.isEmpty() ? answer : "") << answer << " in pieces of " << size;
        }
    }
}

TEST(ToolTagFilter, ShowsNothingOfACallHoweverItIsSplit) {
    const QString answer = "a <b> <<tool <tool_call>{1}<tool_call>";
    for (qsizetype size = 1; size <= answer.size(); ++size) {
        ToolTagFilter filter;
        QString shown;
        for (qsizetype start = 0; start < answer.size(); start += size)
            shown += filter.feed(answer.mid(start, size));
        EXPECT_EQ(shown, "a <b> <<tool ");
        EXPECT_EQ(filter.captured, "{1}<tool_call>");
    }
}

} // namespace
