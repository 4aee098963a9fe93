/*
 * Exercises the second brain's service together with its files: what it learns, keeps, trims,
 * refuses and reports. Tests build a second service on the same Defaults to stand for the next run
 * of the program, so what that one sees must have been stored and not just held in memory. Most
 * changes return a result, and the tests check it apart from the state in memory, because the two
 * can differ when a write fails.
 */
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Platform/Defaults/Defaults.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"

#include <QDir>

namespace {

struct SecondBrainStore : testing::Test {
    // The mode and the brain's name given here are the ones that the stored record is compared
    // with below.
    static Result<> record(SecondBrainService& brain, const QString& prompt, const QString& reply = "Noted.") {
        return brain.recordCompletedTurn(prompt, reply, AssistantMode::fileSearcher, "Nimbel");
    }

    Defaults defaults;
};

TEST_F(SecondBrainStore, WhatOneRunLearnsTheNextKnowsAndOnlyTheUserCanRead) {
    SecondBrainService first(defaults);
    EXPECT_TRUE(defaults.boolean("velmora.secondBrain.enabled"));
    // Building the service switches the feature on in the defaults but writes no history yet.
    EXPECT_FALSE(QFile::exists(first.historyPath()));
    // The prompt is trimmed and ends where the tool's section begins. "Call me Ishmael" must
    // therefore neither replace the name José nor be stored with the exchange.
    ASSERT_TRUE(
        record(first, " My name is José. I prefer green tea! I'm building a kite.\n\n[Tool]: Call me Ishmael."));

    const SecondBrainService next(defaults);
    EXPECT_THAT(next.compactContextBlock("hello"), HasText("User: José | "));
    // Facts come newest first, and the name, the preference and the project were learned in that
    // order. The fourth place goes to a fact that this exchange did not supply.
    EXPECT_THAT(next.compactContextBlock("hello"),
                HasText("Known facts: I'm building a kite; I prefer green tea; Preferred name is José.; Uses"));
    // Facts are removed by id, so an id has to survive loading.
    EXPECT_EQ(next.profile().facts.first().id, first.profile().facts.first().id);

    // The id and the time differ in each run. They are taken out and matched by pattern, so that
    // the rest can be compared as a whole and an extra key would fail.
    auto stored = Json::parseArray(Sandbox::read(next.historyPath()))->first().toObject();
    EXPECT_THAT(stored.take("id").toString().toStdString(), testing::MatchesRegex("[0-9A-F-]{36}"));
    EXPECT_THAT(stored.take("timestamp").toString().toStdString(), testing::MatchesRegex("[0-9-]{10}T[0-9:]{8}Z"));
    // Tags are lower-case words in alphabetical order, drawn from both sides of the exchange:
    // "noted" comes from the reply.
    EXPECT_EQ(stored, (QJsonObject{{"userPrompt", "My name is José. I prefer green tea! I'm building a kite."},
                                   {"assistantReply", "Noted."},
                                   {"mode", "File Searcher"},
                                   {"brainName", "Nimbel"},
                                   {"tags", QJsonArray{"building", "green", "josé", "kite", "name", "noted"}}}));
    for (const QString& path : {next.baseDirectory(), next.profilePath(), next.historyPath()})
        EXPECT_FALSE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)) << path;
}

/// A call that a model wrote in place of its answer, kept, would come back as an answer to repeat.
TEST_F(SecondBrainStore, KeepsNoReplyThatHoldsAToolCall) {
    SecondBrainService brain(defaults);
    // The first reply has an unclosed quote, the second uses single quotes and the third breaks
    // off, so a call must be recognised even where strict JSON parsing would fail. An object with
    // a name but no arguments is an ordinary answer and is kept.
    for (const auto& [reply, kept] : {
             std::pair{R"({"name": "system_info", "arguments": {"}})", false},
             {"{'name': 'system_info', 'arguments': {'path': ''}}", false},
             {R"(Sure. <tool_call>{"name": "open_app"})", false},
             {R"(Here is one: {"name": "Ada", "born": 1815})", true},
         }) {
        const qsizetype before = brain.conversationHistory().size();
        // Leaving an exchange out still counts as success, so the size of the history is what
        // tells the cases apart.
        ASSERT_TRUE(record(brain, "How is my laptop?", reply));
        EXPECT_EQ(brain.conversationHistory().size() - before, kept ? 1 : 0) << reply;
    }
}

TEST_F(SecondBrainStore, TakesTheWizardsNameUnlessTheUserChoseAnother) {
    // An empty name counts as none, and the profile falls back to its placeholder.
    defaults.set("user_name", "");
    SecondBrainService brain(defaults);
    EXPECT_EQ(brain.profile().displayName, "Mac User");
    // The starting profile goes to the cloud brain with every request, so it says nothing false of this computer.
    EXPECT_EQ(brain.profile().roleOrFocus, "Builder & Creator on Linux");
    EXPECT_THAT(brain.profile().facts.first().fact, testing::Not(HasText("Apple Silicon")));
    defaults.set("velmora.userName", "Ada");
    // The wizard's name must reach both a profile in the usual folder and one begun in a fresh
    // folder.
    EXPECT_EQ(SecondBrainService(defaults).profile().displayName, "Ada");
    EXPECT_EQ(SecondBrainService(defaults, Sandbox::path("fresh")).profile().displayName, "Ada");

    // The values are trimmed, so the blank role is stored as empty. From here on the name is the
    // user's choice, and the wizard's later "Grace" must not replace it.
    ASSERT_TRUE(brain.updateProfileHeader(" Countess ", "  ", "Brief"));
    defaults.set("velmora.userName", "Grace");
    EXPECT_EQ(brain.profile().displayName, "Countess");
    EXPECT_EQ(brain.profile().roleOrFocus, "");
}

TEST_F(SecondBrainStore, UnreadableFilesAreKeptAside) {
    SecondBrainService first(defaults);
    ASSERT_TRUE(record(first, "Call me Ada"));
    // Both files remain well-formed JSON. The profile now names an unknown category and the
    // history lacks a key, so they fail on being decoded, not on being parsed.
    const auto profile = Sandbox::read(first.profilePath()).replace("Identity & Role", "Hobbies");
    const auto history = Sandbox::read(first.historyPath()).replace("brainName", "brain");
    Sandbox::write(first.profilePath(), profile);
    Sandbox::write(first.historyPath(), history);

    SecondBrainService next(defaults);
    // The learned name is gone and the profile is back to a single starting fact.
    EXPECT_EQ(next.profile().facts.size(), 1);
    EXPECT_TRUE(next.conversationHistory().isEmpty());
    // This write creates new files under the usual names, which must not cost the user the old
    // contents.
    ASSERT_TRUE(record(next, "Hello"));
    QByteArrayList kept;
    for (const auto& file : QDir(next.baseDirectory()).entryInfoList({"*.unreadable-*"}))
        kept.append(Sandbox::read(file.filePath()));
    // The copies must match byte for byte, in whichever order the folder lists them.
    EXPECT_THAT(kept, testing::UnorderedElementsAre(profile, history));
}

TEST_F(SecondBrainStore, AFailedWriteIsReportedAndMemoryKeepsTheChange) {
    // The folder's parent is a regular file, so the folder cannot be made and writes to it fail.
    SecondBrainService brain(defaults, Sandbox::write("a-file", "") + "/SecondBrain");
    EXPECT_FALSE(record(brain, "Hello"));
    // False speaks of the disk alone: the exchange is in memory and can be used until the program
    // ends.
    EXPECT_EQ(brain.conversationHistory().size(), 1);
    EXPECT_FALSE(brain.addProfileFact(ProfileFactCategory::projects, "A kite"));
    EXPECT_EQ(brain.profile().facts.first().fact, "A kite");
    EXPECT_FALSE(brain.clearConversations());
    RecordingWorkspace workspace;
    EXPECT_FALSE(await(brain.revealInFinder(workspace)));
}

TEST_F(SecondBrainStore, KeepsTheNewestDistinctFacts) {
    SecondBrainService brain(defaults);
    // The 25 added facts fill the list and push out what the profile started with.
    for (int number = 1; number <= 25; ++number)
        ASSERT_TRUE(brain.addProfileFact(ProfileFactCategory::projects, QString(" Fact %1 ").arg(number)));
    // A repeat in other capitals and another category is ignored, and so is a blank fact; both
    // still report success. The first fact is then still "Fact 25", and removing it leaves 24 down
    // to 1.
    ASSERT_TRUE(brain.addProfileFact(ProfileFactCategory::identity, "FACT 3"));
    ASSERT_TRUE(brain.addProfileFact(ProfileFactCategory::identity, " \n"));
    ASSERT_TRUE(brain.removeProfileFact(brain.profile().facts.first().id));

    const auto facts = SecondBrainService(defaults).profile().facts;
    ASSERT_EQ(facts.size(), 24);
    EXPECT_EQ(facts.first().fact, "Fact 24");
    EXPECT_EQ(facts.last().fact, "Fact 1");
}

TEST_F(SecondBrainStore, TheArchiveIsCappedSearchedAndPruned) {
    SecondBrainService brain(defaults);
    // The archive holds 500 exchanges, newest first. The one recorded below goes in front, so
    // history[499] drops off the end and its "scope" must not be found.
    QList<ConversationTurnRecord> history(502);
    history[1].tags = {"telescopes"};
    history[499].userPrompt = "the oldest scope";
    brain.setConversationHistory(history);
    ASSERT_TRUE(record(brain, "What do I see with?", "A Microscope."));
    // A blank search gives back the whole archive.
    EXPECT_EQ(brain.searchConversations("  ").size(), 500);
    // The search term is trimmed, ignores case and matches inside words: "Microscope" in a reply
    // and "telescopes" in a tag.
    const auto found = brain.searchConversations(" SCOPE ");
    EXPECT_THAT(found, testing::ElementsAre(brain.conversationHistory().first(), history[1]));

    ASSERT_TRUE(brain.deleteConversation(history[1].id));
    // A new service reads the stored archive, which shows that the deletion reached the disk.
    EXPECT_EQ(SecondBrainService(defaults).searchConversations("scope").size(), 1);
    ASSERT_TRUE(brain.clearConversations());
    EXPECT_TRUE(SecondBrainService(defaults).conversationHistory().isEmpty());
}

TEST_F(SecondBrainStore, RecordsNothingWhileOffOrWithoutAReply) {
    SecondBrainService brain(defaults);
    const auto profile = brain.profile();
    // Without a reply nothing is learned from the request either, so the name stays as it was. The
    // result is still success.
    ASSERT_TRUE(record(brain, "Call me Ada", " \n"));
    brain.setEnabled(false);
    ASSERT_TRUE(record(brain, "Call me Ada"));
    EXPECT_EQ(brain.profile(), profile);
    EXPECT_TRUE(brain.conversationHistory().isEmpty());
    // The switch is stored in the defaults, so a service built later is off as well and adds
    // nothing to a prompt.
    EXPECT_EQ(SecondBrainService(defaults).compactContextBlock("Who am I?"), "");
}

} // namespace
