// The local brain on the real llama-server with a real small model.

#include "Brain/Local/TestBrains.h"
#include "Brain/Local/TestModel.h"
#include "Platform/Engines/Engines.h"
#include "Platform/Folders/Folders.h"
#include "TestSupport/Testing.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <sys/stat.h>

namespace {

using Kind = EngineState::Kind;

/// TestBrains with the real server in place of the stand-in, and the test model as the fast brain.
struct RealServerTest : testing::Test, TestBrains {
    ScopedEnvironment realServer{"VELMORA_LLAMA_SERVER", std::nullopt};

    void installModel(const TestModel& model) {
        QList<BrainSpec> catalog = hub.catalog();
        model.install(catalog, BrainTier::nimbel);
        reopenStore(catalog);
        ASSERT_TRUE(store->isReady(BrainTier::nimbel));
    }

    int post(const QUrl& root, const QString& key, const QJsonObject& body) {
        HttpHeaders headers;
        if (!key.isEmpty())
            headers.append({"Authorization", "Bearer " + key.toUtf8()});
        const auto answer =
            await(http.send(HttpRequest::postJson(Url::appending(root, "v1/chat/completions"), body, headers)));
        return answer ? answer->status : 0;
    }
};

TEST_F(RealServerTest, TheServerAnswersOnlyTheKeyThatItGotInItsEnvironment) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    LlamaServerProcess server(http);
    const auto address = await(server.ensureRunning({model.path, {}, 2048}));
    ASSERT_TRUE(address) << address.error().message;
    const qint64 pid = *server.processID();
    EXPECT_FALSE(Sandbox::read(QString("/proc/%1/cmdline").arg(pid)).contains(address->key.toUtf8()));
    EXPECT_TRUE(Sandbox::read(QString("/proc/%1/environ").arg(pid)).contains("LLAMA_API_KEY=" + address->key.toUtf8()));

    const auto health = await(http.send({.url = Url::appending(address->root, "health")}));
    ASSERT_TRUE(health);
    EXPECT_EQ(Json::parseObject(health->body).value_or(QJsonObject())["status"], "ok");
    const QJsonObject question{{"messages", QJsonArray{QJsonObject{{"role", "user"}, {"content", "Hi"}}}},
                               {"max_tokens", 4}};
    EXPECT_EQ(post(address->root, {}, question), 401);
    EXPECT_EQ(post(address->root, "wrong", question), 401);
    EXPECT_EQ(post(address->root, address->key, question), 200);
}

TEST_F(RealServerTest, AModelFileThatCannotBeLoadedIsSaidPlainlyWithinSeconds) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    QFile whole(model.path);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray start = whole.read(4 << 20);
    QByteArray noise(1 << 20, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(QRandomGenerator::global()->generate());

    LlamaServerProcess server(http, {.healthInterval = 20ms});
    for (const auto& [name, contents] : std::initializer_list<std::pair<QString, QByteArray>>{
             {"truncated", start}, {"random", noise}, {"empty", {}}}) {
        QElapsedTimer clock;
        clock.start();
        const auto address = await(server.ensureRunning({Sandbox::write(name + ".gguf", contents), {}, 2048}));
        ASSERT_FALSE(address) << name;
        EXPECT_LT(clock.elapsed(), 5000) << name;
        EXPECT_THAT(address.error().message, HasText("model file could not be loaded")) << name;
        EXPECT_EQ(server.state().kind, Kind::failed);
    }
    // The next try starts afresh.
    EXPECT_TRUE(await(server.ensureRunning({model.path, {}, 2048})));
}

/// A model this small samples its words and now and then wanders off, so the question may be asked twice, as a user
/// would; one sensible answer of the two is the proof.
TEST_F(RealServerTest, TheFastBrainStreamsASensibleAnswer) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    installModel(model);
    QStringList answers;
    for (int attempt = 0; attempt < 2 && !answers.filter("Paris").size(); ++attempt) {
        const auto events = collect(manager.respond({.prompt = "What is the capital of France?"}));
        ASSERT_FALSE(events.failure) << events.failure->message.toStdString();
        QStringList tokens;
        for (const BrainEvent& event : events.items) {
            if (event.kind == BrainEvent::Kind::token)
                tokens.append(event.text);
        }
        // Streamed, an answer comes a word or less at a time, so in four pieces or more unless it is as terse as
        // "Paris.".
        const QString answer = tokens.join("");
        const auto words = answer.split(' ', Qt::SkipEmptyParts).size();
        // The whole system prompt is read for the first question without tools: the server says how far it is.
        if (attempt == 0)
            EXPECT_THAT(events.items, testing::Contains(BrainEvent::passing("Reading…")));
        EXPECT_GE(tokens.size(), std::min<qsizetype>(4, words)) << "streamed, not whole: " << answer.toStdString();
        answers.append(answer);
    }
    EXPECT_THAT(answers, testing::Contains(HasText("Paris")));
    EXPECT_EQ(local.engineState().kind, Kind::ready);
}

/// The prompts the server keeps hold the user's words as token ids, which the model's vocabulary turns back into text.
TEST_F(RealServerTest, WhatTheServerKeepsIsTheUsersAlone) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    installModel(model);
    std::optional<PromptWarmUp::Outcome> outcome;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&](auto warmed) { outcome = warmed; });
    local.prewarm();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }, 3min));
    ASSERT_EQ(*outcome, PromptWarmUp::Outcome::read);
    const auto modeOf = [](const QString& path) {
        struct stat status{};
        return stat(qPrintable(path), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    const auto kept = QDir(LlamaServerProcess::slotFolder()).entryInfoList({"*.bin"}, QDir::Files);
    ASSERT_FALSE(kept.isEmpty());
    for (const QFileInfo& file : kept)
        EXPECT_EQ(modeOf(file.filePath()), 0600u) << file.fileName().toStdString();
    EXPECT_EQ(modeOf(LlamaServerProcess::logPath()), 0600u);
    for (const QString& folder : {LlamaServerProcess::slotFolder(), Folders::logs()})
        EXPECT_EQ(modeOf(folder), 0700u) << folder.toStdString();
}

/// Counted by the server, which reads only what it has not read already.
TEST_F(RealServerTest, TheFirstQuestionAfterMidnightReadsAsFewPromptTokensAsTheOneBefore) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    const ScopedEnvironment metrics("LLAMA_ARG_ENDPOINT_METRICS", "1");
    QDateTime start;
    QElapsedTimer elapsed;
    clock = [&] { return elapsed.isValid() ? start.addMSecs(elapsed.elapsed()) : start; };
    int warmUps = 0;
    QObject::connect(&local, &LocalLLMService::warmedUp, &local, [&] { ++warmUps; });
    installModel(model);

    const auto promptTokensRead = [&] {
        // The server's port and key, from its environment.
        const qint64 pid = *local.server().processID();
        QByteArray key;
        for (const QByteArray& variable : Sandbox::read(QString("/proc/%1/environ").arg(pid)).split('\0')) {
            if (variable.startsWith("LLAMA_API_KEY="))
                key = variable.sliced(variable.indexOf('=') + 1);
        }
        const QUrl root(QString("http://127.0.0.1:%1").arg(serverPort(pid)));
        const auto answer =
            await(http.send({.url = Url::appending(root, "metrics"), .headers = {{"Authorization", "Bearer " + key}}}));
        const QByteArray counter = "llamacpp:prompt_tokens_total ";
        for (const QByteArray& line : answer ? answer->body.split('\n') : QByteArrayList()) {
            if (line.startsWith(counter))
                return line.sliced(counter.size()).toInt();
        }
        ADD_FAILURE() << "the server does not count the prompt tokens it read";
        return 0;
    };
    // A model this small now and then calls a tool, and then reads its result too: such a turn does not count.
    const BrainEvent toolRan = BrainEvent::status(tools.status({.name = tools.tools().first().name}));
    const auto readFor = [&](const QString& question) -> std::optional<int> {
        const int before = promptTokensRead();
        const auto answer = collect(manager.respond({.prompt = question}));
        EXPECT_FALSE(answer.failure) << question.toStdString();
        const bool isPlain = std::ranges::find(answer.items, toolRan) == answer.items.end();
        return isPlain ? std::optional(promptTokensRead() - before) : std::nullopt;
    };
    std::optional<int> before, after;
    for (int attempt = 0; attempt < 3 && !(before && after); ++attempt) {
        local.setTier(BrainTier::tovan); // forgets, and stops the server
        local.setTier(BrainTier::nimbel);
        // Held a second before midnight until the conversation has been had.
        start = QDateTime(QDate(2026, 12, 31).addDays(attempt), QTime(23, 59, 59));
        elapsed.invalidate();
        warmUps = 0;
        local.prewarm();
        ASSERT_TRUE(waitUntil([&] { return warmUps == 1; }, 3min));
        // Offered tools, so that the second brain's block goes with the question, and what comes before stays read.
        readFor("Check: what is the capital of France?");
        before = readFor("Check: what is the capital of Italy?");
        elapsed.start();
        ASSERT_TRUE(waitUntil([&] { return warmUps == 2; }, 3min)) << "midnight's read-ahead";
        after = readFor("Check: what is the capital of Spain?");
    }
    ASSERT_TRUE(before && after) << "three times a tool was called";
    RecordProperty("beforeMidnight", *before);
    RecordProperty("afterMidnight", *after);
    EXPECT_LE(*after, *before * 3 / 2) << "the conversation and the block's start were read ahead";
}

TEST_F(RealServerTest, CancellingMidAnswerClosesTheServersConnection) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    installModel(model);
    ASSERT_FALSE(collect(manager.respond({.prompt = "Say hello."})).failure);
    const quint16 port = serverPort(*local.server().processID());
    // On a slow machine the server may still be reading the prompt ahead for the other kind of turn.
    ASSERT_TRUE(waitUntil([&] { return openConnections(port) == 0; }, 3min)) << "the reading ahead ends";

    auto answer = manager.respond({.prompt = "Write a very long story about a dragon who learns to bake bread."});
    ASSERT_TRUE(waitUntil([&] { return openConnections(port) > 0; }));
    int tokens = 0;
    while (tokens < 3) {
        const auto event = nextItem(answer);
        ASSERT_TRUE(event);
        tokens += event->kind == BrainEvent::Kind::token;
    }
    answer.cancel();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([&] { return openConnections(port) == 0; }, 2s));
    RecordProperty("closedAfterMs", static_cast<int>(clock.elapsed()));
    EXPECT_FALSE(collect(manager.respond({.prompt = "What is the capital of Italy?"})).failure) << "the next turn";
}

} // namespace

TEST_F(RealServerTest, APrivateFolderDeletedWhileVelmoraRunsIsSaidPlainlyAndTheNextTurnTriesAgain) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    const auto found = Engines::find("llama-server", "VELMORA_NO_SUCH_VARIABLE");
    ASSERT_TRUE(found && found->isPrivate()) << "scripts/setup provides the private folder";
    const QString built = QFileInfo(found->path).absolutePath() + "/../..";
    const QString copy = Sandbox::path("engines");
    const auto mirror = [&] { // A tree of links to the built folder's files, which deleting leaves whole.
        ASSERT_EQ(QProcess::execute("/bin/cp", {"-as", QFileInfo(built).canonicalFilePath(), copy}), 0);
    };
    mirror();
    const ScopedEnvironment onlyTheCopy("VELMORA_ENGINES", copy);
    const ScopedEnvironment path("PATH", Sandbox::path("bin"));
    installModel(model);
    ASSERT_FALSE(collect(manager.respond({.prompt = "Say hello."})).failure);

    QDir(copy).removeRecursively();
    EXPECT_FALSE(collect(manager.respond({.prompt = "Say hello again."})).failure) << "the running server goes on";
    local.server().stop();
    QElapsedTimer clock;
    clock.start();
    const auto gone = collect(manager.respond({.prompt = "Are you there?"}));
    ASSERT_TRUE(gone.failure);
    EXPECT_THAT(gone.failure->message, HasText("llama-server, which wasn't found"));
    EXPECT_LT(clock.elapsed(), 2000);

    mirror();
    EXPECT_FALSE(collect(manager.respond({.prompt = "Are you back?"})).failure);
}
