/*
 * Checks what the second brain recalls from past exchanges, how it words that for a prompt, and
 * which names, preferences and projects it learns from a request. The archive, the context block
 * and the learning functions are called directly, without the service that stores their results.
 */
#include "Brain/SecondBrain/ContextBlock.h"
#include "Brain/SecondBrain/ConversationArchive.h"
#include "Brain/SecondBrain/ProfileLearning.h"
#include "TestSupport/Testing.h"

namespace {

// The default age of an hour is too old to count as a follow-up, so such an exchange has to be
// recalled by its words.
ConversationTurnRecord exchange(const QString& prompt, const QString& reply, int minutesAgo = 60) {
    return {.timestamp = QDateTime::currentDateTimeUtc().addSecs(-60LL * minutesAgo),
            .userPrompt = prompt,
            .assistantReply = reply};
}

// Joins the prompts of at most two matches in ranked order, so one string shows both the choice
// and the order.
QString recalled(const ConversationArchive& archive, const QString& request) {
    QStringList prompts;
    for (const auto& record : archive.mostRelevant(request, 2))
        prompts.append(record.userPrompt);
    return prompts.join('|');
}

TEST(Recall, RanksBySharedWordsThenByAge) {
    // For "green tea, please", "Brewing" shares two words through its reply and comes first.
    // "Green paint" and "Green walls" share one each, and the tie goes to the one listed first.
    ConversationArchive archive({exchange("Green paint", "Sage."), exchange("Green walls", "Olive."),
                                 exchange("Brewing", "Green tea at 80°."), exchange("Zürich trains", "Hourly.")});
    EXPECT_EQ(recalled(archive, "green tea, please"), "Brewing|Green paint");
    EXPECT_EQ(recalled(archive, "GREEN PAINT"), "Green walls|Brewing") << "a repeated question is no memory";
    EXPECT_EQ(recalled(archive, "ZÜRICH?"), "Zürich trains");
    EXPECT_EQ(recalled(archive, "How are you?"), "Green paint|Green walls") << "only stop words";
    EXPECT_EQ(recalled(archive, "Another topic"), "");

    // At 14 minutes old it is recalled without a shared word. Once another exchange does match, as
    // for "trains", it is not added.
    archive.add(exchange("Kites", "Wind.", 14));
    EXPECT_EQ(recalled(archive, "Another topic"), "Kites") << "may be a follow-up";
    EXPECT_EQ(recalled(archive, "trains"), "Zürich trains");
}

TEST(Recall, TheBlockHoldsFourFactsAndShortExcerpts) {
    // A blank role and no exchanges give an empty string, not a heading with nothing below it.
    EXPECT_EQ(secondBrainContextBlock({.roleOrFocus = " "}, {}), "");

    LocalPersonalProfile profile{.displayName = "Ada", .communicationStyle = "Brief"};
    // Five facts for four places: "e" must not appear in the block.
    for (const char* fact : {"a", "b", "c", "d", "e"})
        profile.facts.append({.fact = fact});
    // A flag is two code points, or four UTF-16 units, so a cut in the wrong place would split
    // one. Ninety flags and a reply of 130 letters just fit; one more character on either is
    // replaced by an ellipsis.
    const QString flags = QString("🇨🇭").repeated(90);
    const QString reply(130, 'r');
    // The line break in the reply becomes a space, and its "%1" must come through as text instead
    // of being filled in as a placeholder.
    EXPECT_EQ(secondBrainContextBlock(profile, {exchange(flags, "one\n%1"), exchange(flags + 'x', reply + 'x')}),
              "# On-Device Second Brain (Private Local Context — Use naturally only if relevant)\n"
              "On-Device Profile: User: Ada | Style: Brief | Known facts: a; b; c; d\n"
              "Relevant Past Memory:\n"
              "• Past Q: \"" +
                  flags + "\" → A: \"one %1\"\n• Past Q: \"" + flags + "…\" → A: \"" + reply + "…\"");
}

TEST(Learning, TellsANameFromARequestForACall) {
    // A name ends at a whole word such as "and" or "from", so "Andy" and "Conan" stay intact. A
    // negated request is passed over for the next one, and 29 letters are too long for a name.
    const QList<std::pair<QString, QString>> cases{
        {"my name is Ada Lovelace.", "Ada Lovelace"},
        {"Call me José", "José"},
        {"Call me Andy and keep all of your answers short", "Andy"},
        {"call me Toni from now on", "Toni"},
        {"My name is Conan O'Brien", "Conan O'Brien"},
        {"Don't call me Bob, call me Robert please", "Robert"},
        {"Call me a taxi", ""},
        {"Call me at five", ""},
        {"call me tomorrow", ""},
        {"Call me back", ""},
        {"Call me when it is done", ""},
        {"Call me " + QString(29, 'x'), ""},
    };
    for (const auto& [request, name] : cases)
        EXPECT_EQ(ProfileLearning::name(request), name) << request;
}

TEST(Learning, TakesOneSentenceAsItWasWritten) {
    // The lead-in before the comma and the full stop are dropped, while the capitals stay.
    EXPECT_EQ(ProfileLearning::preference("Well, I ALWAYS USE Emacs. Is that odd?"), "I ALWAYS USE Emacs");
    EXPECT_EQ(ProfileLearning::preference("I like it. A lot."), "");
    // A line break ends a sentence just as a full stop does.
    EXPECT_EQ(ProfileLearning::project("I am working on a novel\nAny tips?"), "I am working on a novel");
}

} // namespace
