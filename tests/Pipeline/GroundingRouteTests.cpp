/*
 * Runs typed turns through a coordinator whose single route looks up live facts, with WebStandIns
 * serving as the web. Each test asks something, then compares the prompt the fake brain received
 * with what landed in the shared state and in the recorded history. Facts may enter the prompt and
 * the card, but the history and the profile keep to the user's own words.
 */
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Pipeline/PipelineRig.h"
#include "Pipeline/Routes/ExchangeRecording.h"
#include "Pipeline/Routes/GroundingRoute.h"
#include "Tools/Web/WebGroundingService.h"
#include "Tools/Web/WebStandIns.h"

namespace {

/// A cloud brain's turns, unless a test chooses a local one.
struct GroundedTurn : testing::Test, PipelineRig {
    GroundedTurn() {
        settings.setSelectedBrain(BrainTier::skerra);
        add<GroundingRoute>(grounding, settings);
        // The first call to coordinator() moves the routes into it, so a route added after this
        // line would never run.
        recordExchanges(coordinator(), secondBrain);
    }

    WebStandIns web{*this};
    WebGroundingService grounding{http, addresses};
    SecondBrainService secondBrain{defaults};
};

TEST_F(GroundedTurn, WeatherReachesTheBrainAndTheCardUntilTheNextTurn) {
    ask("Weather in Paris?");
    EXPECT_THAT(brain.requests.last().prompt, HasText("Weather in Paris?\n\nUse the following live grounded facts"));
    ASSERT_TRUE(state.weatherReport());
    EXPECT_EQ(state.weatherReport()->locationName, "Paris, FR");

    ask("Tell me a joke");
    EXPECT_EQ(brain.requests.last().prompt, "Tell me a joke");
    EXPECT_FALSE(state.weatherReport());
}

TEST_F(GroundedTurn, SnippetsAreNeitherArchivedNorLearnedFrom) {
    // "Ada" is in the user's words and "Ishmael" only in a web snippet, so the profile would show
    // the wrong name if it learned from the whole prompt.
    ask("Call me Ada. Who is Moby Dick?");
    ask("Who is the narrator?");
    EXPECT_EQ(state.citations().size(), 4);
    EXPECT_THAT(brain.requests.last().prompt, HasText("Call me Ishmael."));
    EXPECT_EQ(secondBrain.profile().displayName, "Ada");
    ASSERT_EQ(secondBrain.conversationHistory().size(), 2);
    // The newest exchange comes first.
    EXPECT_EQ(secondBrain.conversationHistory().first().userPrompt, "Who is the narrator?");
}

TEST_F(GroundedTurn, ASupersededLookupLeavesNothingBehind) {
    // No search result comes back, so this turn is still in its lookup when the next one replaces
    // it.
    web.server.on(WebStandIns::webResults, StandInReply::silence());
    submit("latest news");
    ASSERT_TRUE(waitUntil([this] { return web.server.requests().size() == 3; }));
    EXPECT_EQ(state.statusOverride(), "Searching the web…");
    ask("Tell me a joke");
    runEventLoop(50ms);
    EXPECT_TRUE(state.citations().isEmpty());
    // The one request is the joke's: the superseded turn never got as far as the brain.
    EXPECT_EQ(brain.requests.size(), 1);
}

TEST_F(GroundedTurn, ALocalBrainsTurnLeavesTheMachineOnlyWhenTheModeOrTheWordsAskForTheWeb) {
    struct Case {
        BrainTier brain;
        AssistantMode mode;
        QString words;
        bool asksTheWeb;
    };
    using enum AssistantMode;
    const QList<Case> cases{
        {BrainTier::nimbel, assistant, "What is two plus two?", false},
        {BrainTier::nimbel, assistant, "Who is Moby Dick?", false},
        {BrainTier::nimbel, debater, "What is the latest thinking on free will?", false},
        {BrainTier::nimbel, assistant, "Search the web for Moby Dick", true},
        {BrainTier::nimbel, assistant, "Look it up: who wrote Moby Dick?", true},
        {BrainTier::nimbel, assistant, "What's in the news?", true},
        {BrainTier::nimbel, assistant, "Weather in Paris?", true},
        {BrainTier::nimbel, searcher, "Who is Moby Dick?", true},
        {BrainTier::skerra, assistant, "What is two plus two?", true},
    };
    for (const Case& test : cases) {
        settings.setSelectedBrain(test.brain);
        state.setMode(test.mode);
        // The server's list grows from case to case, so each turn is measured against the count
        // just before it.
        const auto before = web.server.requests().size();
        ask(test.words);
        EXPECT_EQ(web.server.requests().size() > before, test.asksTheWeb) << test.words.toStdString();
        EXPECT_EQ(brain.requests.last().prompt.contains("live grounded facts"), test.asksTheWeb)
            << test.words.toStdString();
    }
}

} // namespace
