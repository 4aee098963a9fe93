/*
 * Times one chat request in two ways: as a whole turn through manager.respond, and as a bare HTTP
 * request to the same llama-server, which serves as the floor. Both sides collect the arrival time
 * of each token and reduce the list with the same function, so the figures compare like with like.
 * The fixture's environment has to be in place before the test body starts the server. Each run
 * resets the tier, starts the server and sends a warm-up before anything is timed, and the medians
 * over the runs are reported at the end.
 */
#include "Bench.h"
#include "Brain/Local/TestBrains.h"
#include "Brain/Local/TestModel.h"
#include "Support/Process.h"

#include <QTcpSocket>

namespace {

constexpr int runs = 5;
const QString prompt = "Write a long story about a dragon who learns to bake bread.";

// In milliseconds. Both stay zero when fewer than two tokens arrived, since there is no gap to
// measure then.
struct Timing {
    double firstTokenMs = 0;
    double perTokenMs = 0;
};

/// First token, then the mean gap between the tokens that follow.
Timing timing(const QList<double>& tokenTimes) {
    if (tokenTimes.size() < 2)
        return {};
    // There is one gap fewer than there are tokens: times of 100, 110 and 130 ms give a first
    // token of 100 and a gap of (130 - 100) / 2 = 15.
    return {tokenTimes.first(), (tokenTimes.last() - tokenTimes.first()) / static_cast<double>(tokenTimes.size() - 1)};
}

/// The server asked directly, over one plain socket, with the body that Velmora's turn sends.
Timing askDirectly(const QUrl& root, const QString& key, const QByteArray& body) {
    QTcpSocket socket;
    QElapsedTimer clock;
    // Started before connecting, so the first-token time covers the connection, the request and
    // the server's reading of the prompt.
    clock.start();
    socket.connectToHost("127.0.0.1", static_cast<quint16>(root.port()));
    EXPECT_TRUE(socket.waitForConnected());
    // HTTP/1.1 keeps the connection open by default, so the end of the answer is told by the
    // stream's own last line and not by a closed socket. Content-Length counts bytes, which is
    // what the size of a QByteArray gives.
    socket.write("POST /v1/chat/completions HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 "Accept: text/event-stream\r\nAuthorization: Bearer " +
                 key.toUtf8() + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QList<double> tokenTimes;
    QByteArray pending;
    bool isDone = false;
    // Also ends when 30 seconds pass without data or the connection drops; the tokens seen until
    // then are still evaluated.
    while (!isDone && socket.waitForReadyRead(30'000)) {
        pending += socket.readAll();
        // Read once for each batch of bytes, so tokens that arrive together share one time.
        const double now = Bench::elapsed(clock);
        // Only complete lines are taken out. The start of a line that was cut off between two
        // reads stays in pending until its rest arrives.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.first(end).trimmed();
            pending.remove(0, end + 1);
            isDone |= line == "data: [DONE]";
            // Events without text, such as one that has an empty content or null, are not tokens.
            // The match relies on compact JSON, with no space after the colon.
            if (line.startsWith("data: {") && line.contains("\"content\":\"") && !line.contains("\"content\":\"\""))
                tokenTimes.append(now);
        }
    }
    return timing(tokenTimes);
}

// Gives a list of one so that callers can append it with +=. The kernel states the figure in KiB:
// "VmRSS: 204800 kB" becomes 204800 / 1024 = 200 MiB. Zero stands for a process whose status
// cannot be read or has no such line.
QList<double> residentMebibytes(qint64 pid) {
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return {0};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return {line.simplified().split(' ').value(1).toDouble() / 1024};
    }
    return {0};
}

struct RealServerBench : testing::Test, TestBrains {
    ScopedEnvironment realServer{"VELMORA_LLAMA_SERVER", std::nullopt};
    // Each request reads its whole prompt, so neither side gains from the other's cache; a share of the machine
    // keeps the figures steady while others work, and more threads than cores would spin against each other.
    ScopedEnvironment noCache{"LLAMA_ARG_CACHE_PROMPT", "false"};
    // Four cores give four threads, and sixteen give six.
    ScopedEnvironment threads{"LLAMA_ARG_THREADS", QString::number(std::min(6, QThread::idealThreadCount()))};
};

} // namespace

TEST_F(RealServerBench, AWholeTurnStreamsAsFastAsTheServerAskedDirectly) {
    const QString note = Sandbox::buildPath("test/test-model.txt");
    // Building the model may take minutes, so it is done only while its note does not exist. The
    // result is ignored, as the macro below decides whether the test can go on.
    if (!QFile::exists(note))
        std::ignore = Process::runBlocking(
            {.program = Sandbox::sourcePath("tests/Brain/Local/test-model"), .arguments = {note}, .timeout = 900s});
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    // The test model takes the nimbel tier's place in a copy of the catalog, and the store is
    // reopened on that copy. This has to come before the server's model is described, as its path
    // is read from the store.
    QList<BrainSpec> catalog = hub.catalog();
    model.install(catalog, BrainTier::nimbel);
    reopenStore(catalog);

    // The body that a turn sends.
    const QString context = options().privateContext(prompt);
    const QJsonObject body{
        {"model", "nimbel"},
        {"messages", QJsonArray{ChatStreamClient::message(
                                    "system", runner.promptBook().system({}, false, settings.speakReplies(), context)),
                                ChatStreamClient::message("user", prompt)}},
        {"stream", true},
        {"temperature", 0.6},
        {"max_tokens", 400},
    };

    // The very model that a turn asks for, so that the server is not started anew for it.
    const LlamaServerProcess::Model served{
        store->files(BrainTier::nimbel).first().path(), {}, BrainCatalog::spec(BrainTier::nimbel).contextSize};
    // The time lists get one entry a run; the memory lists get one only from a turn that reaches
    // its twentieth token.
    QList<double> velmoraFirst, velmoraPer, directFirst, directPer, velmoraMemory, serverMemory;
    for (int run = 0; run < Bench::runs(runs); ++run) {
        // Each turn starts afresh, as memory would lengthen the prompt, and a short question warms the server up.
        local.setTier(BrainTier::tovan);
        local.setTier(BrainTier::nimbel);
        const auto address = await(local.server().ensureRunning(served));
        ASSERT_TRUE(address);
        // Needs a running server, which the assertion above has established.
        const qint64 serverPID = *local.server().processID();
        QJsonObject warmUp = body;
        // Two tokens are enough, as the server still reads the whole prompt. The timing that comes
        // back is dropped.
        warmUp["max_tokens"] = 2;
        askDirectly(address->root, address->key, Json::compact(warmUp));

        const auto throughVelmora = [&] {
            QElapsedTimer clock;
            // Started before respond, so that Velmora's own preparation of the turn counts towards
            // its first token.
            clock.start();
            QList<double> tokenTimes;
            auto events = manager.respond({.prompt = prompt});
            while (const auto event = nextItem(events)) {
                if (event->kind != BrainEvent::Kind::token)
                    continue;
                tokenTimes.append(Bench::elapsed(clock));
                // Memory is sampled once a turn, in the middle of the answer, when both processes
                // are at work. The token's time has been taken already, so the reading does not
                // add to it.
                if (tokenTimes.size() == 20) {
                    velmoraMemory += residentMebibytes(QCoreApplication::applicationPid());
                    serverMemory += residentMebibytes(serverPID);
                }
            }
            const Timing turn = timing(tokenTimes);
            velmoraFirst.append(turn.firstTokenMs);
            velmoraPer.append(turn.perTokenMs);
        };
        const auto directly = [&] {
            const Timing floor = askDirectly(address->root, address->key, Json::compact(body));
            directFirst.append(floor.firstTokenMs);
            directPer.append(floor.perTokenMs);
        };
        // Neither side always goes first.
        if (run % 2 == 0) {
            // Of five runs, 0, 2 and 4 time the turn first, and 1 and 3 the direct request.
            throughVelmora();
            directly();
        } else {
            directly();
            throughVelmora();
        }
    }
    const QString floorName = "llama-server asked directly";
    Bench::report({"First token of a turn, SmolLM2 135M on the real llama-server", Bench::median(velmoraFirst), "ms",
                   "within 1.15×", Bench::median(directFirst), floorName});
    // The rate is derived from the gap: 4 ms a token is 1000 / 4 = 250 tokens a second.
    Bench::report({"Time per streamed token of that turn (" +
                       QString::number(1000 / Bench::median(velmoraPer), 'f', 0) + " tokens/s)",
                   Bench::median(velmoraPer), "ms", "within 1.15×", Bench::median(directPer), floorName});
    Bench::report({.what = "Resident memory of this Velmora process while it answers",
                   .value = Bench::median(velmoraMemory),
                   .unit = "MiB"});
    Bench::report({.what = "Resident memory of llama-server while it answers",
                   .value = Bench::median(serverMemory),
                   .unit = "MiB"});
}
