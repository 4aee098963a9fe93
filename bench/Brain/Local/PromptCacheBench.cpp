// The local brain's first words, with the program's whole prompt and its tools on the real llama-server: what the
// order of the prompt, the read ahead and the thread count save.

#include "Bench.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/TestModel.h"
#include "Brain/Local/TestModelStore.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Platform/Engines/Engines.h"
#include "Support/Process.h"
#include "Support/Url.h"
#include "TestSupport/Waiting.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <sched.h>
#include <unistd.h>

#include <thread>

namespace {

constexpr int coreCount = 4;

/// The first cores that this process may run on, at most four: the server gets a thread for each, as more threads than
/// cores would spin against each other.
QList<int> ownCores() {
    cpu_set_t set;
    sched_getaffinity(0, sizeof(set), &set);
    QList<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < coreCount; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            cores.append(cpu);
    }
    return cores;
}

QString coresNamed() {
    QStringList names;
    for (const int cpu : ownCores())
        names.append(QString::number(cpu));
    return QString("%1 threads, pinned to cores %2, the machine shared").arg(names.size()).arg(names.join(','));
}

// Two questions that get the tools offered, as their words ask to act, and that a model answers without one.
const QString firstQuestion = "Tell me a short joke about a calculator.";
const QString secondQuestion = "Give me one tip to keep my desktop tidy.";

/// What the second brain would add: it changes with every question.
QString remembered(const QString& words) {
    return "[Second Brain: what Velmora remembers about this user]\nName: Sam. Likes: short answers, jazz.\n"
           "Related earlier exchange: \"" +
           words.left(24) + "\" was asked last week.";
}

/// Runs this thread, and the children it starts, on these cores only.
struct PinnedCores {
    cpu_set_t before;
    explicit PinnedCores(const QList<int>& cores) {
        sched_getaffinity(0, sizeof(before), &before);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (const int cpu : cores)
            CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof(set), &set);
    }
    ~PinnedCores() { sched_setaffinity(0, sizeof(before), &before); }
};

struct Answer {
    double firstTokenMs = 0;
    QString text;
    int promptTokensRead = 0; ///< The server's own count, where it gave one.
};

/// The server asked directly, over one plain socket; the first token is the first piece of text or of a call.
Answer askDirectly(const QUrl& root, const QString& key, const QJsonObject& body) {
    const QByteArray json = Json::compact(body);
    QTcpSocket socket;
    QElapsedTimer clock;
    clock.start();
    socket.connectToHost("127.0.0.1", static_cast<quint16>(root.port()));
    EXPECT_TRUE(socket.waitForConnected());
    socket.write("POST /v1/chat/completions HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 "Accept: text/event-stream\r\nAuthorization: Bearer " +
                 key.toUtf8() + "\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json);
    Answer answer;
    QByteArray pending;
    bool isDone = false;
    while (!isDone && socket.waitForReadyRead(300'000)) {
        pending += socket.readAll();
        const double now = Bench::elapsed(clock);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.first(end).trimmed();
            pending.remove(0, end + 1);
            isDone |= line == "data: [DONE]";
            if (!line.startsWith("data: {"))
                continue;
            const QJsonObject event = Json::parseObject(line.sliced(6)).value_or(QJsonObject());
            const QJsonValue delta = event["choices"][0]["delta"];
            const QString piece = delta["content"].toString();
            // The server sends a line break before it reads, for this model's template: the first word counts.
            if ((!piece.trimmed().isEmpty() || delta["tool_calls"].isArray()) && answer.firstTokenMs == 0)
                answer.firstTokenMs = now;
            answer.text += piece;
            if (event["timings"].isObject())
                answer.promptTokensRead = event["timings"]["prompt_n"].toInt();
        }
    }
    return answer;
}

/// The tokens that the server read for its last request, from its log.
int lastPromptTokensRead() {
    static const QRegularExpression line(R"(prompt eval time =\s+[\d.]+ ms /\s+(\d+) tokens)");
    int tokens = 0;
    for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(LlamaServerProcess::logPath()))))
        tokens = match.captured(1).toInt();
    return tokens;
}

QList<double> residentMebibytes(qint64 pid) {
    for (const QByteArray& line : Sandbox::read(QString("/proc/%1/status").arg(pid)).split('\n')) {
        if (line.startsWith("VmRSS:"))
            return {line.simplified().split(' ').value(1).toDouble() / 1024};
    }
    return {0};
}

struct PromptCacheBench : testing::Test, TestModelStore {
    ScopedEnvironment realServer{"VELMORA_LLAMA_SERVER", std::nullopt};
    ScopedEnvironment threads{"LLAMA_ARG_THREADS", QString::number(ownCores().size())};
    // As a user may, and as the tool journey does: this model would otherwise think at length before each answer.
    ScopedEnvironment reasoning{"LLAMA_ARG_REASONING", "off"};
    TrainingEvaluationLogger logger{defaults};
    ChatTurnRunner runner{http, ToolRegistry::shared(), settings, logger};
    std::optional<LocalLLMService> local;
    std::optional<PromptWarmUp::Outcome> warmed;
    double warmUpMs = 0;

    /// A fresh server that has read ahead, and a brain that remembers nothing.
    LlamaServerProcess::Address restart() {
        local->setTier(BrainTier::tovan);
        local->setTier(BrainTier::nimbel);
        warmed.reset();
        local->prewarm();
        EXPECT_TRUE(waitUntil([&] { return local->engineState().kind == EngineState::Kind::ready; }, 300s));
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(waitUntil([&] { return warmed.has_value(); }, 600s));
        warmUpMs = Bench::elapsed(clock);
        return *await(local->server().ensureRunning(servedModel()));
    }

    LlamaServerProcess::Model servedModel() const {
        return {store->files(BrainTier::nimbel).first().path(), {}, BrainCatalog::spec(BrainTier::nimbel).contextSize};
    }

    Answer throughVelmora(const QString& question) {
        QElapsedTimer clock;
        clock.start();
        Answer answer;
        auto events = local->respond({.prompt = question});
        while (const auto event = nextItem(events)) {
            if (event->kind == BrainEvent::Kind::token) {
                if (answer.firstTokenMs == 0)
                    answer.firstTokenMs = Bench::elapsed(clock);
                answer.text += event->text;
            }
        }
        EXPECT_FALSE(events.failure()) << events.failure()->message.toStdString();
        answer.promptTokensRead = lastPromptTokensRead();
        return answer;
    }

    /// What a turn sends, with the prompt in today's order or in the order from before.
    QJsonObject body(const QJsonArray& history, const QString& question, bool takesTools, bool isOldOrder) const {
        const PromptBook book = runner.promptBook();
        const QString stable = book.system({}, !takesTools, settings.speakReplies(), {});
        QJsonArray messages = history;
        if (isOldOrder) {
            // The context sat between the persona and the tools.
            const QString bare = PromptBook::withoutToolSection(stable);
            messages.prepend(
                ChatStreamClient::message("system", bare + "\n\n" + remembered(question) + stable.mid(bare.size())));
            messages.append(ChatStreamClient::user(question));
        } else {
            messages.prepend(ChatStreamClient::message("system", stable));
            messages.append(ChatStreamClient::user(remembered(question) + "\n\n" + question));
        }
        QJsonObject body{
            {"model", "nimbel"}, {"messages", messages}, {"stream", true}, {"temperature", 0.6}, {"max_tokens", 400}};
        if (takesTools) {
            body["tools"] = runner.tools().schemas();
            body["tool_choice"] = "auto";
        }
        if (!isOldOrder) {
            body["id_slot"] = static_cast<int>(PromptSlot::withTools);
            body["return_progress"] = true;
        }
        return body;
    }

    /// The two questions asked directly, the second after the first and its answer.
    QList<Answer> askBothDirectly(const LlamaServerProcess::Address& address, bool isOldOrder) {
        const Answer first =
            askDirectly(address.root, address.key, body({}, firstQuestion, address.takesTools, isOldOrder));
        const QJsonArray history{ChatStreamClient::user(firstQuestion),
                                 ChatStreamClient::message("assistant", first.text.trimmed())};
        return {first,
                askDirectly(address.root, address.key, body(history, secondQuestion, address.takesTools, isOldOrder))};
    }

    /// Forgets what the server read, as a server that never read ahead.
    void eraseSlots(const LlamaServerProcess::Address& address) {
        for (const PromptSlot slot : {PromptSlot::withTools, PromptSlot::plain}) {
            QUrl url = Url::appending(address.root, QString("slots/%1").arg(static_cast<int>(slot)));
            url.setQuery("action=erase");
            EXPECT_TRUE(await(http.send(
                HttpRequest::postJson(url, QJsonObject(), {{"Authorization", "Bearer " + address.key.toUtf8()}}))));
        }
    }
};

} // namespace

TEST_F(PromptCacheBench, TheFirstWordsOfAToolTurnWithSmolLM3) {
    const QString note = Sandbox::buildPath("test/test-model.txt");
    if (!QFile::exists(note))
        std::ignore = Process::runBlocking(
            {.program = Sandbox::sourcePath("tests/Brain/Local/test-model"), .arguments = {note}, .timeout = 900s});
    // Run once, the small chat model goes every way that the 3B one does, in seconds where the 3B one reads the whole
    // prompt for minutes on a small machine.
    SKIP_WITHOUT_TEST_MODEL(model, Bench::runsOnce() ? "chat" : "tools");
    const QString modelName = Bench::runsOnce() ? "SmolLM2 135M" : "SmolLM3 3B";
    QList<BrainSpec> catalog = hub.catalog();
    model.install(catalog, BrainTier::nimbel);
    reopenStore(catalog);
    const QString cores = coresNamed();
    const PinnedCores pinned(ownCores());
    local.emplace(settings, *store, http, runner, logger, LocalBrainOptions{.privateContext = remembered});
    QObject::connect(&*local, &LocalLLMService::warmedUp, &*local, [this](auto outcome) { warmed = outcome; });

    QList<double> velmora[2], floor[2], oldOrder[2], read[3], readMs, restoreMs, velmoraMemory, serverMemory;
    // Run once, the prompt's earlier order is left out: it is the server's own work on a layout that Velmora no longer
    // sends, and reading the whole prompt twice over is most of this benchmark's time on two cores.
    const int sides = Bench::runsOnce() ? 2 : 3;
    for (int run = 0; run < Bench::runs(2); ++run) {
        // Each side in turn goes first.
        for (int side = 0; side < sides; ++side) {
            const auto address = restart();
            (*warmed == PromptWarmUp::Outcome::read ? readMs : restoreMs).append(warmUpMs);
            switch ((side + run) % sides) {
            case 0: {
                const Answer first = throughVelmora(firstQuestion);
                const qint64 serverPID = *local->server().processID();
                const Answer second = throughVelmora(secondQuestion);
                velmoraMemory += residentMebibytes(QCoreApplication::applicationPid());
                serverMemory += residentMebibytes(serverPID);
                velmora[0].append(first.firstTokenMs);
                velmora[1].append(second.firstTokenMs);
                read[0].append(second.promptTokensRead);
                break;
            }
            case 1: {
                const auto answers = askBothDirectly(address, false);
                floor[0].append(answers[0].firstTokenMs);
                floor[1].append(answers[1].firstTokenMs);
                read[1].append(answers[1].promptTokensRead);
                break;
            }
            case 2: {
                eraseSlots(address);
                const auto answers = askBothDirectly(address, true);
                oldOrder[0].append(answers[0].firstTokenMs);
                oldOrder[1].append(answers[1].firstTokenMs);
                read[2].append(answers[1].promptTokensRead);
                break;
            }
            }
        }
    }
    const QString floorName = "llama-server asked directly, the same messages, warm";
    Bench::report({"First token of a first tool turn after the server is ready, " + modelName + " (" + cores + ")",
                   Bench::median(velmora[0]), "ms", "within 1.3×, under 3 s", Bench::median(floor[0]), floorName});
    Bench::report({"First token of a second, different question", Bench::median(velmora[1]), "ms", "within 1.3×",
                   Bench::median(floor[1]), floorName});
    if (!oldOrder[0].isEmpty()) {
        Bench::report({"The first question in the prompt's earlier order, asked directly, nothing read ahead",
                       Bench::median(oldOrder[0]), "ms", "", Bench::median(velmora[0]), "Velmora's turn now"});
        Bench::report({"The second question in the earlier order, asked directly", Bench::median(oldOrder[1]), "ms", "",
                       Bench::median(velmora[1]), "Velmora's turn now"});
    }
    Bench::report({.what = "Prompt tokens the server read for the second question: Velmora's turn · directly · the "
                           "earlier order",
                   .value = Bench::median(read[0]),
                   .unit = QString("tokens · %1 · %2")
                               .arg(Bench::median(read[1]))
                               .arg(read[2].isEmpty() ? QString("—") : QString::number(Bench::median(read[2])))});
    // Either way the start of the second brain's block follows, for the question with the tools and the one without.
    Bench::report({.what = "Reading the shared part ahead, once the server is ready, and the block's start",
                   .value = Bench::median(readMs)});
    Bench::report({"Taking it back from the cache folder at the next start, and reading the block's start",
                   Bench::median(restoreMs), "ms", "faster than reading", Bench::median(readMs), "reading it"});
    const auto kept = QDir(LlamaServerProcess::slotFolder()).entryInfoList({"*.bin"}, QDir::Files, QDir::Time);
    Bench::report({.what = "Size of the file that keeps the part read",
                   .value = kept.isEmpty() ? 0 : static_cast<double>(kept.first().size()) / (1 << 20),
                   .unit = "MiB"});
    Bench::report({.what = "Resident memory of this Velmora process while it answers",
                   .value = Bench::median(velmoraMemory),
                   .unit = "MiB"});
    Bench::report({.what = "Resident memory of llama-server with " + modelName + " while it answers",
                   .value = Bench::median(serverMemory),
                   .unit = "MiB"});
}

namespace {

/// A server started directly with these options, on the small chat model, and how fast it then writes.
struct DirectServer {
    QProcess process;
    quint16 port = 0;

    /// `isOwnSession`: the server runs in a session of its own, as Velmora starts it, rather than in this one.
    DirectServer(const QString& model, const QStringList& options, bool isOwnSession = true) {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
        probe.close();
        const auto program = Engines::find("llama-server", "VELMORA_NO_SUCH_VARIABLE");
        EXPECT_TRUE(program);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardOutputFile(QProcess::nullDevice());
        if (isOwnSession)
            process.setChildProcessModifier([] { setsid(); });
        process.start(program->executable,
                      program->arguments(QStringList{"--model", model, "--host", "127.0.0.1", "--port",
                                                     QString::number(port), "--ctx-size", "2048", "--no-webui"} +
                                         options));
        EXPECT_TRUE(waitUntil(
            [&] {
                QTcpSocket socket;
                socket.connectToHost("127.0.0.1", port);
                if (!socket.waitForConnected(200))
                    return false;
                socket.write("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
                return socket.waitForReadyRead(1000) && socket.readAll().contains("200 OK");
            },
            300s));
    }
    ~DirectServer() {
        process.terminate();
        process.waitForFinished(5000);
    }

    /// Tokens a second after the first, over at most a minute; and the server's resident size meanwhile.
    std::pair<double, double> generate() {
        const QJsonObject body{
            {"messages", QJsonArray{ChatStreamClient::user("Write a long story about a dragon who bakes bread.")}},
            {"stream", true},
            {"temperature", 0},
            {"max_tokens", 64},
            {"cache_prompt", false}};
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", port);
        EXPECT_TRUE(socket.waitForConnected());
        const QByteArray json = Json::compact(body);
        socket.write("POST /v1/chat/completions HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                     "Content-Length: " +
                     QByteArray::number(json.size()) + "\r\n\r\n" + json);
        QElapsedTimer clock;
        clock.start();
        double first = -1, last = 0, memory = 0;
        int tokens = 0;
        while (clock.elapsed() < 60'000 && socket.waitForReadyRead(60'000)) {
            const QByteArray bytes = socket.readAll();
            const int count = static_cast<int>(bytes.count("\"content\":\""));
            if (count > 0) {
                last = Bench::elapsed(clock);
                if (first < 0) {
                    first = last;
                    memory = residentMebibytes(process.processId()).first();
                } else {
                    tokens += count;
                }
            }
            if (bytes.contains("[DONE]"))
                break;
        }
        return {tokens > 0 && last > first ? tokens * 1000 / (last - first) : 0, memory};
    }
};

QStringList threadOptions(int threads) {
    return {"--threads", QString::number(threads), "--threads-batch", QString::number(threads)};
}

} // namespace

TEST(ServerThreads, SmolLM2KeepsItsPaceBesideANeighbourThatKeepsEveryCoreBusy) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    const int chosen = LlamaServerProcess::threadCount();
    const int every = QThread::idealThreadCount();
    const auto speed = [&](const QStringList& options, bool isOwnSession = true) {
        DirectServer server(model.path, options, isOwnSession);
        QList<double> speeds;
        // A server that collapses takes a minute a try.
        for (int run = 0; run < Bench::runs(3); ++run)
            speeds.append(server.generate().first);
        return Bench::median(speeds);
    };
    const double quietChosen = speed(threadOptions(chosen));
    const double quietDefault = speed({});

    // The neighbour runs in this program's session: a server in a session of its own is shared with it as one group.
    QProcess neighbour;
    neighbour.start("stress-ng", {"--cpu", QString::number(every), "--timeout", "900"});
    if (!neighbour.waitForStarted())
        GTEST_SKIP() << "stress-ng is not installed";
    runEventLoop(2s);
    const double busyChosen = speed(threadOptions(chosen));
    const double busyDefault = speed({});
    const double busyShared = speed(threadOptions(chosen), false);
    const double busyDefaultShared = speed({}, false);
    neighbour.terminate();
    neighbour.waitForFinished();

    const QString threads = QString("%1 of %2 threads").arg(chosen).arg(every);
    Bench::report({"SmolLM2 135M, tokens a second, " + threads + ", the machine shared", quietChosen, "tokens/s", "",
                   quietDefault,
                   QString("llama.cpp's default, %1 threads: one for each processor of the machine")
                       .arg(std::thread::hardware_concurrency())});
    Bench::report({"The same beside stress-ng on every core, the server in a session of its own", busyChosen,
                   "tokens/s", QString("at least %1 (half the quiet speed)").arg(quietChosen / 2, 0, 'f', 1),
                   busyDefault, "llama.cpp's default beside it"});
    Bench::report({"The same with the server in the neighbour's session", busyShared, "tokens/s", "", busyDefaultShared,
                   "llama.cpp's default there, as before"});
}

TEST(ServerThreads, TheResidentSizeOfTheServerWithTheOptionsOfBeforeAndOfNow) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    const QStringList threads = threadOptions(LlamaServerProcess::threadCount());
    const auto memory = [&](const QStringList& options) {
        DirectServer server(model.path, threads + options);
        return server.generate().second;
    };
    const double before = memory({});
    const double now = memory({"--parallel", "2", "--kv-unified", "--no-cache-idle-slots", "--batch-size", "256"});
    Bench::report({"Resident memory of llama-server with SmolLM2 135M while it answers, with today's options", now,
                   "MiB", "", before, "the options of before"});
}
