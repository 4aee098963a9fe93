#include "Brain/Local/TestBrains.h"
#include "TestSupport/Testing.h"

#include <csignal>

namespace {

using Engine = EngineState::Kind;
const QString hello = "Hello from the local brain.";

struct BrainManagerTest : testing::Test, TestBrains {
    void install(BrainTier tier) { await(store->download(tier)); }
    bool isAnsweredByTheRouter() { return reply("hi").contains("currently unavailable"); }
    QString lastModel() const { return standIn.launches().last().option("--model"); }
    QJsonArray lastMessages() const { return standIn.requests().last()["messages"].toArray(); }
    QString lastContent(qsizetype index) const { return lastMessages().at(index)["content"].toString(); }
    /// The last prompt read ahead into the slot that the request went to.
    QJsonObject readFor(const QJsonObject& asked) const {
        const auto reads = standIn.reads();
        const auto read = std::ranges::find(reads | std::views::reverse, asked["id_slot"],
                                            [](const QJsonObject& it) { return it["id_slot"]; });
        return read == reads.rend() ? QJsonObject() : *read;
    }
    static bool readsDate(const QJsonObject& read, QDate date) {
        return read["messages"][0]["content"].toString().contains(QLocale().toString(date, "MMMM d, yyyy"));
    }
};

/// Whether the request repeats all that was read ahead: the same messages, each beginning as read, and only the last
/// and the system prompt, whose second brain's block ends it where there are no tools, going on beyond.
testing::AssertionResult repeats(const QJsonObject& asked, const QJsonObject& read) {
    const QJsonArray messages = asked["messages"].toArray();
    const QJsonArray ahead = read["messages"].toArray();
    if (read["id_slot"] != asked["id_slot"] || read["tools"] != asked["tools"])
        return testing::AssertionFailure() << "read into another slot, or with other tools";
    if (messages.size() != ahead.size())
        return testing::AssertionFailure() << ahead.size() << " messages read, " << messages.size() << " asked";
    for (qsizetype index = 0; index < messages.size(); ++index) {
        const QString said = messages[index]["content"].toString();
        const QString readAhead = ahead[index]["content"].toString();
        const bool goesOn = index == 0 || index == messages.size() - 1;
        if (messages[index]["role"] != ahead[index]["role"] ||
            !(goesOn ? said.startsWith(readAhead) : said == readAhead))
            return testing::AssertionFailure() << "message " << index << " read as \"" << readAhead.toStdString()
                                               << "\", asked as \"" << said.toStdString() << '"';
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(BrainManagerTest, TheStatusLineFollowsDownloadWakingAndACrash) {
    QStringList lines{manager.statusLine()};
    QObject::connect(&manager, &BrainManager::statusChanged, &manager, [&] { lines.append(manager.statusLine()); });
    EXPECT_FALSE(manager.isAvailable());
    install(BrainTier::nimbel);
    EXPECT_TRUE(manager.isAvailable());
    ASSERT_TRUE(engineBecomes(Engine::ready));
    kill(static_cast<pid_t>(*local.server().processID()), SIGKILL);
    ASSERT_TRUE(engineBecomes(Engine::failed));

    lines.removeDuplicates();
    lines.removeIf([](const QString& line) { return line.endsWith('%') && !line.endsWith(" 50%"); });
    EXPECT_EQ(lines.replaceInStrings("Velmora Nimbel v1.0.0", ""),
              QStringList({" · Not downloaded", " · Downloading 50%", " · Verifying", " · Waking up", "",
                           " · Needs attention"}));
    EXPECT_EQ(reply("hi"), hello);
}

TEST_F(BrainManagerTest, ATurnRunsATaggedToolRoundAndIsRemembered) {
    const QString tool = tools.tools().first().name;
    standIn.setScript({.replies = {"Checking. <tool_call>{\"name\": \"" + tool + "\", \"arguments\": {}}</tool_call>",
                                   "It is noon.", "A joke."}});
    install(BrainTier::nimbel);
    EXPECT_EQ(reply("what time is it"), "Checking. It is noon.");
    EXPECT_TRUE(lastContent(0).contains("# Tools on this computer"));
    // What changes with each question comes with it, after all that the server keeps read.
    EXPECT_FALSE(lastContent(0).contains("Remembered about"));
    EXPECT_EQ(lastContent(1), "Remembered about what time is it\n\nwhat time is it");
    EXPECT_TRUE(lastContent(3).startsWith("<tool_result name=\"" + tool));
    EXPECT_EQ(standIn.requests().last()["max_tokens"].toInt(), 400);

    settings.setSpeakReplies(false);
    const auto events = collect(manager.respond({.prompt = "be funny"}));
    EXPECT_EQ(events.items.back(), BrainEvent::answered(BrainTier::nimbel));
    EXPECT_FALSE(lastContent(0).contains("# Tools on this computer"));
    EXPECT_EQ(lastContent(2), "Checking. It is noon.");
    EXPECT_EQ(standIn.requests().last()["max_tokens"].toInt(), 1200);
    EXPECT_EQ(standIn.launches().size(), 1);
}

/// Asked again without tools after a call that could not be read, a model answers from what it guesses: such an answer
/// is shown, but neither remembered for the next question nor said to be a model's answer, which the second brain
/// keeps.
TEST_F(BrainManagerTest, AnAnswerThatRestsOnAFailedCallIsNotRemembered) {
    standIn.setScript({.replies = {"<tool_call>{\"name\": \"no_such_tool\"}</tool_call>", "It is noon.", "A joke."}});
    install(BrainTier::nimbel);
    const auto guessed = collect(manager.respond({.prompt = "what time is it"}));
    EXPECT_FALSE(guessed.failure);
    EXPECT_EQ(guessed.items.back().kind, BrainEvent::Kind::token) << "no one answered";

    settings.setSpeakReplies(false);
    const auto next = collect(manager.respond({.prompt = "be funny"}));
    EXPECT_EQ(next.items.back(), BrainEvent::answered(BrainTier::nimbel));
    EXPECT_EQ(lastMessages().size(), 2) << "the system prompt and the question alone";
}

TEST_F(BrainManagerTest, TheServerReadsTheSharedPromptBeforeTheFirstQuestionAndTakesItBackAtTheNextStart) {
    install(BrainTier::nimbel);
    std::optional<PromptWarmUp::Outcome> outcome;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&](auto warmed) { outcome = warmed; });
    const auto warmUp = [&] {
        local.server().stop();
        outcome.reset();
        local.prewarm();
        return waitUntil([&] { return outcome.has_value(); }) ? *outcome : PromptWarmUp::Outcome{-1};
    };
    for (const bool takesTools : {false, true}) {
        standIn.setScript({.templateTakesTools = takesTools});
        EXPECT_EQ(warmUp(), PromptWarmUp::Outcome::read);
        EXPECT_EQ(reply("what time is it"), hello);
        const QJsonObject asked = standIn.requests().last();
        EXPECT_TRUE(repeats(asked, readFor(asked)));
        const auto plain = collect(manager.respond({.prompt = "be funny"}));
        EXPECT_THAT(plain.items, testing::Contains(BrainEvent::passing("Reading…")));
        EXPECT_NE(standIn.requests().last()["id_slot"], asked["id_slot"]);
    }
    EXPECT_EQ(standIn.slotActions(), QStringList({"save 0", "restore 1", "save 0", "restore 1"}));

    // The next start takes back what was read, and reads only what is the user's, which no file keeps.
    const qsizetype reads = standIn.reads().size();
    EXPECT_EQ(warmUp(), PromptWarmUp::Outcome::restored);
    EXPECT_EQ(standIn.slotActions().mid(4), QStringList({"restore 0", "restore 1"}));
    for (const QJsonObject& read : standIn.reads().mid(reads))
        EXPECT_THAT(Json::compact(read["messages"].toArray()), HasText("Remembered about"));
}

TEST_F(BrainManagerTest, TheNewDaysPromptIsReadAtMidnightWithTheConversationBeforeAnyoneAsks) {
    // A second before midnight, held there until the day's prompt is read, however long a busy machine takes to start
    // the server, and then going on as the real clock does.
    QDateTime start;
    QElapsedTimer elapsed;
    clock = [&] { return elapsed.isValid() ? start.addMSecs(elapsed.elapsed()) : start; };
    int warmUps = 0;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&] { ++warmUps; });
    install(BrainTier::nimbel);
    // The next question after midnight, of either kind, finds all that it repeats read: the conversation and the start
    // of the second brain's block.
    for (const QString& next : {"what time is it now", "be funny again"}) {
        local.setTier(BrainTier::tovan); // forgets, and stops the server
        local.setTier(BrainTier::nimbel);
        start = QDateTime(start.isValid() ? start.date().addDays(1) : QDate(2026, 12, 31), QTime(23, 59, 59));
        elapsed.invalidate();
        warmUps = 0;
        local.prewarm();
        ASSERT_TRUE(waitUntil([&] { return warmUps == 1; }));
        EXPECT_TRUE(readsDate(standIn.reads().last(), start.date()));
        EXPECT_EQ(reply("what time is it"), hello);
        EXPECT_EQ(reply("be funny"), hello);

        const qsizetype asked = standIn.requests().size();
        elapsed.start();
        ASSERT_TRUE(waitUntil([&] { return warmUps == 2; }));
        EXPECT_GE(elapsed.elapsed(), 1000) << "not before midnight";
        EXPECT_TRUE(readsDate(standIn.reads().last(), start.date().addDays(1)));
        EXPECT_EQ(standIn.requests().size(), asked) << "before anyone asked";
        EXPECT_EQ(reply(next), hello);
        EXPECT_TRUE(repeats(standIn.requests().last(), readFor(standIn.requests().last()))) << next.toStdString();
        runEventLoop(100ms);
        EXPECT_EQ(warmUps, 2) << "once a day";
    }
}

TEST_F(BrainManagerTest, AClockSetToAnotherDayOrAWakeUpReadsThatDaysPromptAtOnce) {
    // Noon, when the timer waits twelve hours for midnight, counting only time awake.
    QDateTime start(QDate(2026, 12, 31), QTime(12, 0));
    QElapsedTimer elapsed;
    elapsed.start();
    clock = [&] { return start.addMSecs(elapsed.elapsed()); };
    int warmUps = 0;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&] { ++warmUps; });
    install(BrainTier::nimbel);
    local.prewarm();
    ASSERT_TRUE(waitUntil([&] { return warmUps == 1; }));

    using Cause = ClockChanges::Cause;
    const std::tuple<Cause, QDateTime, const char*> cases[] = {
        {Cause::set, {QDate(2027, 1, 1), QTime(9, 30)}, "set forward"},
        {Cause::wokeUp, {QDate(2027, 1, 3), QTime(7, 0)}, "woken two days later"},
        {Cause::set, {QDate(2027, 1, 2), QTime(18, 0)}, "set back a day"},
        // Within the day nothing is read, but the timer now waits for this clock's midnight.
        {Cause::set, {QDate(2027, 1, 2), QTime(23, 59, 59, 500)}, "set to just before midnight"},
    };
    for (const auto& [cause, time, name] : cases) {
        start = time;
        elapsed.restart();
        const qsizetype reads = standIn.reads().size();
        const int before = warmUps;
        Q_EMIT clockChanges.changed(cause);
        ASSERT_TRUE(waitUntil([&] { return warmUps > before; }, 5s)) << name;
        const QDate day = time.time().hour() == 23 ? time.date().addDays(1) : time.date();
        EXPECT_TRUE(std::ranges::all_of(standIn.reads().mid(reads), [&](auto& read) { return readsDate(read, day); }))
            << name;
    }
}

TEST_F(BrainManagerTest, AQuestionDoesNotWaitForWhatIsReadAheadOfIt) {
    // Beyond the shared prompt, what is read ahead is a guess, worth less than the question's own reading: on a slow
    // machine it would take the processor from the question, or hold the question's slot.
    standIn.setScript({.stallsReadAhead = true});
    int warmUps = 0;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&] { ++warmUps; });
    install(BrainTier::nimbel);
    local.prewarm();
    ASSERT_TRUE(waitUntil([&] {
        return !standIn.reads().isEmpty() && Json::compact(standIn.reads().last()).contains("Remembered about");
    }));
    EXPECT_EQ(reply("what time is it"), hello);
    EXPECT_TRUE(waitUntil([&] { return warmUps == 1; }, 5s)) << "the reading ahead ended";
}

TEST_F(BrainManagerTest, ASecondQuestionRepeatsTheFirstAsTheServerReadIt) {
    install(BrainTier::nimbel);
    for (const bool takesTools : {false, true}) {
        standIn.setScript({.templateTakesTools = takesTools});
        local.setTier(BrainTier::tovan); // forgets
        local.setTier(BrainTier::nimbel);
        ASSERT_EQ(reply("what time is it"), hello);
        const QJsonArray first = lastMessages();
        ASSERT_EQ(reply("what time is it in Rome"), hello);
        const QJsonArray second = lastMessages();
        ASSERT_EQ(second.size(), 4);
        EXPECT_EQ(second[1], first[1]) << "with the context that rode with it";
        EXPECT_EQ(second[2]["content"], hello);
    }
}

TEST_F(BrainManagerTest, ToolsGoAsStructuresOnlyWhereTheModelsTemplateTakesThem) {
    install(BrainTier::nimbel);
    for (const bool takesTools : {false, true}) {
        standIn.setScript({.templateTakesTools = takesTools});
        local.server().stop();
        EXPECT_EQ(reply("what time is it"), hello);
        EXPECT_EQ(lastContent(0).contains("# Tools on this computer"), !takesTools);
        EXPECT_EQ(standIn.requests().last()["tools"].isArray(), takesTools);
        EXPECT_FALSE(lastContent(0).contains("Remembered about"));
    }
    // Without tools, the second brain's block ends the system prompt instead.
    EXPECT_EQ(reply("be funny"), hello);
    EXPECT_TRUE(lastContent(0).endsWith("\n\nRemembered about be funny"));
    EXPECT_EQ(lastContent(lastMessages().size() - 1), "be funny");
}

TEST_F(BrainManagerTest, FallsBackInOrderWithoutChangingTheSetting) {
    EXPECT_EQ(reply("hi").trimmed(),
              "Velmora Nimbel is currently unavailable: it isn't downloaded yet, and no API key or cloud "
              "router is set up to answer in its place. Download it in Settings → Select Models, or add a "
              "key in Settings → Advanced.");
    install(BrainTier::orvenn);
    EXPECT_EQ(reply("hi"), hello);
    EXPECT_TRUE(lastModel().contains("/orvenn/"));
    install(BrainTier::tovan);
    EXPECT_EQ(reply("hi"), hello);
    EXPECT_TRUE(lastModel().contains("/tovan/"));
    EXPECT_EQ(settings.selectedBrain(), BrainTier::nimbel);

    install(BrainTier::nimbel);
    EXPECT_EQ(reply("hi"), hello);
    EXPECT_TRUE(lastModel().contains("/nimbel/"));
}

TEST_F(BrainManagerTest, TheRouterBorrowsALocalBrainThatIsWarm) {
    install(BrainTier::nimbel);
    ASSERT_TRUE(engineBecomes(Engine::ready));
    EXPECT_EQ(collect(cloud.respond({.prompt = "hi"})).items.back(), BrainEvent::answered(BrainTier::nimbel));
}

TEST_F(BrainManagerTest, TheBestFallbackIsInstalledOrSuitsTheMemory) {
    const ScopedEnvironment large("VELMORA_SIM_RAM_GB", "16");
    EXPECT_EQ(manager.bestFallbackLocalTier(), BrainTier::tovan);
    install(BrainTier::nimbel);
    EXPECT_EQ(manager.bestFallbackLocalTier(), BrainTier::nimbel);
    install(BrainTier::tovan);
    EXPECT_EQ(manager.bestFallbackLocalTier(), BrainTier::tovan);
}

TEST_F(BrainManagerTest, SelectingSwitchesTheServerAndForgetsTheConversation) {
    install(BrainTier::nimbel);
    install(BrainTier::tovan);
    EXPECT_EQ(reply("hi"), hello);

    manager.select(BrainTier::tovan);
    ASSERT_TRUE(engineBecomes(Engine::ready));
    EXPECT_TRUE(lastModel().contains("/tovan/"));
    EXPECT_FALSE(standIn.launches().first().isAlive());
    EXPECT_EQ(reply("hi"), hello);
    EXPECT_EQ(lastMessages().size(), 2);

    manager.select(BrainTier::skerra);
    EXPECT_EQ(settings.selectedBrain(), BrainTier::tovan);
    settings.setGeminiAPIKey("AIza-test");
    manager.select(BrainTier::skerra);
    manager.prewarm();
    EXPECT_EQ(manager.statusLine(), "Velmora Skerra v3.5.0");
    EXPECT_TRUE(isAnsweredByTheRouter());
    EXPECT_TRUE(waitUntil([this] { return !local.server().processID(); }));
    EXPECT_EQ(local.engineState().kind, Engine::asleep);
}

TEST_F(BrainManagerTest, UnloadsWhenIdleOnlyWithKeepWarmOffAndNeverDuringAReply) {
    standIn.setScript({.stallsReply = true});
    install(BrainTier::nimbel);
    ASSERT_TRUE(engineBecomes(Engine::ready));
    runEventLoop(200ms);

    auto stalled = manager.respond({.prompt = "hi"});
    settings.setKeepBrainWarm(false);
    runEventLoop(200ms);
    EXPECT_EQ(local.engineState().kind, Engine::ready);
    EXPECT_EQ(standIn.launches().size(), 1);

    stalled.cancel();
    ASSERT_TRUE(engineBecomes(Engine::asleep));
    standIn.setScript({});
    EXPECT_EQ(reply("hi again"), hello);
    EXPECT_EQ(lastMessages().size(), 2);
}

TEST_F(BrainManagerTest, AnEmptyReplyFailsAndDeletingTheFilesStopsTheServer) {
    standIn.setScript({.replies = {""}});
    install(BrainTier::nimbel);
    EXPECT_TRUE(reply("hi").contains("had no answer"));

    await(store->deleteFiles(BrainTier::nimbel));
    EXPECT_TRUE(waitUntil([this] { return !local.server().processID(); }));
    EXPECT_EQ(collect(local.respond({})).failure, BrainError::notInstalled(BrainTier::nimbel));
}

TEST_F(BrainManagerTest, NamesTheBrainThatStandsInForTheSelectedOneAndWhy) {
    const auto standInName = [this] { return manager.standIn() ? manager.standIn()->name : QString(); };
    EXPECT_EQ(standInName(), "");
    settings.setGeminiAPIKey("AIza-test");
    ASSERT_TRUE(manager.standIn());
    EXPECT_EQ(manager.standIn()->name, "Gemini (Velmora Quillo)");
    EXPECT_EQ(manager.standIn()->reason,
              "Velmora Nimbel is not downloaded, so Gemini (Velmora Quillo) answers in its place.");
    EXPECT_EQ(manager.statusLine(),
              "Velmora Nimbel v1.0.0 · Not downloaded · Gemini (Velmora Quillo) answers meanwhile");
    settings.setQuilloAPIKey("sk-ant-test");
    EXPECT_EQ(standInName(), "Claude (Velmora Quillo)");
    install(BrainTier::tovan);
    EXPECT_EQ(standInName(), "Velmora Tovan");
    install(BrainTier::nimbel);
    EXPECT_EQ(standInName(), "");
    EXPECT_THAT(manager.statusLine(), testing::Not(HasText("meanwhile")));
}
