/*
 * Fills the service with as many made-up exchanges as the archive may hold, then times a recall
 * and the recording of one more exchange. The first recall is timed alone, before any other call
 * has asked for a context block, and the later ones as a group. Recording comes last, so the
 * recalls see just the history that was set.
 */
#include "Bench.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Platform/Defaults/Defaults.h"

TEST(SecondBrainBench, FullArchive) {
    QList<ConversationTurnRecord> history;
    for (int turn = 0; turn < ConversationArchive::maxStoredConversations; ++turn) {
        QString reply;
        // The hundred words of one reply all differ, as steps of 7 do not meet again within 3000,
        // but replies overlap: word 31 of turn 0 and word 0 of turn 7 are both word217.
        for (int word = 0; word < 100; ++word)
            reply += QString("word%1 ").arg((turn * 31 + word * 7) % 3000);
        history.append({.userPrompt = QString("Question about topic%1").arg(turn), .assistantReply = reply});
    }
    Defaults defaults;
    SecondBrainService brain(defaults);
    brain.setConversationHistory(history);

    // Expects the one exchange about that topic, so the archive's limit has to stay above 321.
    const auto recall = [&brain] {
        EXPECT_THAT(brain.compactContextBlock("Remind me of my question on topic321 from the other day"),
                    HasText("about topic321"));
    };
    Bench::report({.what = "First context block after start, 500 exchanges", .value = Bench::milliseconds(recall, 1)});
    Bench::report(
        {.what = "Context block, 500 exchanges", .value = Bench::milliseconds(recall, 21), .goal = "under 2 ms"});
    Bench::report({.what = "Recording an exchange, 500 stored",
                   .value = Bench::milliseconds([&brain] {
                       EXPECT_TRUE(brain.recordCompletedTurn("Hello", "Hi.", AssistantMode::assistant, "Nimbel"));
                   })});
}
