// The whole voice loop with the real engines: Whisper Base hears, a small real model answers on llama-server, and the
// Piper voice speaks. From the key's release to the answer's first sound, against the three engines alone on the same
// audio and text.

#include "Bench.h"
#include "Brain/Chat/ChatStreamClient.h"
#include "Brain/Chat/PromptBook.h"
#include "Brain/Chat/ToolRegistry.h"
#include "Brain/Local/LlamaServerProcess.h"
#include "Brain/Local/PromptWarmUp.h"
#include "Journeys/RealEngines.h"
#include "Mouth/SentenceChunker.h"
#include "Neighbours.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"
#include "ReadyKeys.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"
#include "Tools/Web/WebStandIns.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTcpSocket>

namespace {

/// A question that goes to the brain as it is: no tool, no lookup.
const QString phrase = "tell me a short joke about a penguin";

/// How to reach the server that the program started: its environment holds the port and the key.
struct ServerAddress {
    quint16 port = 0;
    QByteArray key;

    static ServerAddress of(qint64 pid) {
        ServerAddress address;
        for (const QByteArray& entry : Sandbox::read(QString("/proc/%1/environ").arg(pid)).split('\0')) {
            if (entry.startsWith("LLAMA_API_KEY="))
                address.key = entry.mid(14);
            if (entry.startsWith("LLAMA_ARG_PORT="))
                address.port = static_cast<quint16>(entry.mid(15).toUInt());
        }
        return address;
    }

    /// Sends the request and hands each line of the answer on, until the answer ends or `onLine` returns false.
    void post(const QString& path, const QJsonObject& body,
              const std::function<bool(const QByteArray&)>& onLine) const {
        const QByteArray json = Json::compact(body);
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", port);
        EXPECT_TRUE(socket.waitForConnected());
        socket.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
                     "Connection: close\r\nAuthorization: Bearer " + key +
                     "\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json);
        QByteArray pending;
        while (socket.waitForReadyRead(300'000) || socket.bytesAvailable() > 0) {
            pending += socket.readAll();
            for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
                const QByteArray line = pending.first(end).trimmed();
                pending.remove(0, end + 1);
                if (!onLine(line))
                    return;
            }
        }
    }
};

struct FirstSentence {
    double ms = 0;
    QString text;
};

/// The server asked directly for the answer, up to its first whole sentence, which is what a voice would get first.
FirstSentence askDirectly(const ServerAddress& server, const QJsonObject& body) {
    SentenceChunker chunker;
    FirstSentence first;
    QElapsedTimer clock;
    clock.start();
    server.post("/v1/chat/completions", body, [&](const QByteArray& line) {
        if (line == "data: [DONE]") {
            if (first.text.isEmpty())
                first.text = chunker.finish().value(0);
            return false;
        }
        if (!line.startsWith("data: {"))
            return true;
        const QJsonObject event = Json::parseObject(line.sliced(6)).value_or(QJsonObject());
        if (first.text.isEmpty()) {
            if (const QStringList sentences = chunker.add(event["choices"][0]["delta"]["content"].toString());
                !sentences.isEmpty()) {
                first = {Bench::elapsed(clock), sentences.first()};
            }
        }
        return true;
    });
    if (first.ms == 0)
        first.ms = Bench::elapsed(clock);
    return first;
}

/// What the server says of each request it finished, in its log.
struct ServerTiming {
    double promptTokens = 0; ///< Read for the request.
    double promptMs = 0;     ///< Reading them, after which the first word is written.
    double tokensPerSecond = 0;
};

QList<ServerTiming> serverTimings() {
    // "… | prompt eval time =   286.32 ms /    20 tokens (…)", then "… |        eval time = … 34.31 tokens per second)"
    static const QRegularExpression line(R"(prompt eval time =\s+([\d.]+) ms /\s+(\d+) tokens[^\n]*\n)"
                                         R"([^\n]*\| +eval time =[^\n]* ([\d.]+) tokens per second)");
    QList<ServerTiming> timings;
    for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(LlamaServerProcess::logPath()))))
        timings.append({match.captured(2).toDouble(), match.captured(1).toDouble(), match.captured(3).toDouble()});
    return timings;
}

/// The file that keeps what the server read ahead, once it was written or taken back after `since`.
std::optional<QString> readAhead(const QDateTime& since) {
    const auto kept = QDir(LlamaServerProcess::slotFolder()).entryInfoList({"*.bin"}, QDir::Files, QDir::Time);
    if (kept.isEmpty() || kept.first().lastModified() < since)
        return std::nullopt;
    return kept.first().fileName();
}

struct VoiceLoop : testing::Test {
    TestSettings settings;
    const WebStandIns web{settings};
    // As a user may, and as the tool journey does: SmolLM3 would otherwise think at length before each answer.
    ScopedEnvironment reasoning{"LLAMA_ARG_REASONING", "off"};
    RealEngines::LocalBrain brain;

    /// Beside a neighbour, the neighbour keeps the cores busy from the program's start to the end of the floors.
    void measure(const TestModel& model, const QString& name, Neighbours::Kind beside = Neighbours::Kind::none) {
        const auto whisper = HubModels::whisper("base");
        const auto voice = HubModels::piperVoice();
        ASSERT_TRUE(whisper && voice) << "The model hub cannot be reached";
        RealEngines::placeRecognizer(*whisper, SpeechModelCatalog::recognizer("whisper-base"));
        RunningApp::setDefault("velmora.voice.recognizer", "whisper-base");
        RealEngines::placeVoice(*voice);
        // What the second brain remembers would differ from turn to turn, and the server asked directly would lack it.
        RunningApp::setDefault("velmora.secondBrain.enabled", false);
        brain.install(model);
        const QString speech = Sounds::speechFile(phrase, "slt");

        // The engines alone, warm, each on what the program gives it.
        WhisperEngine worker(*WhisperEngine::locate(*whisper));
        worker.start();
        const Samples samples = Sounds::read(speech);
        ASSERT_TRUE(worker.transcribe(samples, {}));
        PiperVoice piper(*PiperVoice::locate(*voice), *PiperVoice::Config::read(*voice + ".json"));
        piper.start();
        ASSERT_TRUE(piper.synthesize("Hello there.", 1.0, {}, [](const AudioClip&) {}));
        const PromptBook book(ToolRegistry::shared());

        const Neighbours::Busy neighbour(beside);
        ASSERT_TRUE(beside == Neighbours::Kind::none || neighbour.isRunning()) << Neighbours::describe(beside);
        QList<double> loops, floors, hearing, answering, speaking, velmoraMemory, serverMemory;
        QList<ServerTiming> asked[2]; // the program's turn, and the server asked directly
        for (int run = 0; run < Bench::runs(3); ++run) {
            // Each loop is a first question: a fresh start, with what the server read ahead taken back.
            const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
            RunningApp app;
            app.start();
            std::optional<QString> kept;
            ASSERT_TRUE(waitUntil([&] { return (kept = readAhead(started)).has_value(); }, 15min));
            runEventLoop(1s); // The plain slot is given the same part.

            RunningApp::holdAndSay(speech);
            DesktopSound::SpeakerRecording speaker;
            ASSERT_FALSE(speaker.hasSound());
            const qsizetype requestsBefore = serverTimings().size();
            ReadyKeys keys;
            QElapsedTimer clock;
            clock.start();
            keys.letGo("alt+z");
            // Without the waits' heartbeat, which takes turns from the engines on few cores.
            EXPECT_TRUE(waitUntilAnnounced([&] { return speaker.hasSound(); }, 10min));
            loops.append(Bench::elapsed(clock));
            velmoraMemory.append(app.privateMegabytes());
            const qint64 serverPID = RealEngines::LocalBrain::pid();
            serverMemory.append(RunningApp::privateMegabytes(serverPID));
            // The server counts what it read once the answer has ended.
            EXPECT_TRUE(waitUntil([&] { return serverTimings().size() > requestsBefore; }, 5min));
            asked[0].append(serverTimings().value(requestsBefore));
            Desktop::press("Escape");
            ASSERT_TRUE(Desktop::hides(RunningApp::bar));

            // The same server, put back as the program's turn found it, asked directly with the worker's words.
            const ServerAddress server = ServerAddress::of(serverPID);
            ASSERT_GT(server.port, 0);
            server.post(QString("/slots/%1?action=restore").arg(static_cast<int>(PromptSlot::plain)),
                        {{"filename", *kept}}, [](const QByteArray&) { return true; });
            QElapsedTimer heard;
            heard.start();
            const QString words = worker.transcribe(samples, {}).value_or("");
            hearing.append(Bench::elapsed(heard));
            const FirstSentence first = askDirectly(
                server, {{"model", "nimbel"},
                         {"messages", QJsonArray{ChatStreamClient::message(
                                                     "system", book.system(AssistantMode::assistant, false, true, {})),
                                                 ChatStreamClient::user(words.trimmed())}},
                         {"stream", true},
                         {"temperature", 0.6},
                         {"max_tokens", 400},
                         {"id_slot", static_cast<int>(PromptSlot::plain)}});
            answering.append(first.ms);
            EXPECT_TRUE(waitUntil([&] { return serverTimings().size() > requestsBefore + 1; }, 5min));
            asked[1].append(serverTimings().value(requestsBefore + 1));
            QElapsedTimer spoken;
            spoken.start();
            std::optional<double> sound;
            EXPECT_TRUE(piper.synthesize(first.text.isEmpty() ? "Sure." : first.text, 1.0, {},
                                         [&](const AudioClip&) { sound = sound.value_or(Bench::elapsed(spoken)); }));
            speaking.append(sound.value_or(Bench::elapsed(spoken)));
            floors.append(hearing.last() + answering.last() + speaking.last());
            app.stop();
        }
        const QString threads =
            QString("%1 threads for the brain, %2 cores")
                .arg(qEnvironmentVariable("LLAMA_ARG_THREADS", QString::number(LlamaServerProcess::threadCount())))
                .arg(QThread::idealThreadCount());
        const QString where =
            beside == Neighbours::Kind::none ? threads : threads + ", " + Neighbours::describe(beside);
        Bench::report(
            {QString("Key release to the first sound of the answer, Whisper Base, %1, Piper (%2)").arg(name, where),
             Bench::median(loops), "ms", "within 1.3×", Bench::median(floors),
             QString("the three engines alone: %1 + %2 + %3 ms")
                 .arg(Bench::median(hearing), 0, 'f', 0)
                 .arg(Bench::median(answering), 0, 'f', 0)
                 .arg(Bench::median(speaking), 0, 'f', 0)});
        const auto median = [&asked](int side, double ServerTiming::* field) {
            QList<double> values;
            for (const ServerTiming& timing : asked[side])
                values.append(timing.*field);
            return Bench::median(values);
        };
        Bench::report({.what = "Prompt tokens the server read for that question: the program's turn · directly",
                       .value = median(0, &ServerTiming::promptTokens),
                       .unit = QString("tokens · %1").arg(median(1, &ServerTiming::promptTokens))});
        Bench::report(
            {.what = QString("The server's time to the first word of that answer, %1, the program's turn (%2)")
                         .arg(name, where),
             .value = median(0, &ServerTiming::promptMs),
             .goal = "within 1.3×",
             .floor = median(1, &ServerTiming::promptMs),
             .floorName = "the server asked directly"});
        Bench::report({.what = "The speed at which the server wrote that answer: the program's turn",
                       .value = median(0, &ServerTiming::tokensPerSecond),
                       .unit = "tokens/s",
                       .floor = median(1, &ServerTiming::tokensPerSecond),
                       .floorName = "the server asked directly"});
        Bench::report({.what = "Private memory of Velmora and of llama-server at the first sound",
                       .value = Bench::median(velmoraMemory),
                       .unit = QString("MiB · %1 MiB").arg(Bench::median(serverMemory), 0, 'f', 0)});
    }
};

} // namespace

TEST_F(VoiceLoop, SmolLM2) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    measure(model, "SmolLM2 135M");
}

TEST_F(VoiceLoop, SmolLM3) {
    // Run once, the loop on SmolLM2 above goes the same way in seconds; this one reads the 3B prompt for minutes.
    if (Bench::runsOnce())
        GTEST_SKIP() << "the same loop as SmolLM2's, on a larger model";
    SKIP_WITHOUT_TEST_MODEL(model, "tools");
    measure(model, "SmolLM3 3B");
}

/// The program is a third that shares the cores, beside the neighbour and the server: what it costs the server shows
/// in the server's own timings of the program's turn against the same server asked directly.
TEST_F(VoiceLoop, SmolLM3BesideStressNg) {
    if (Bench::runsOnce())
        GTEST_SKIP() << "the same loop as SmolLM2's, on a larger model";
    SKIP_WITHOUT_TEST_MODEL(model, "tools");
    measure(model, "SmolLM3 3B", Neighbours::Kind::stress);
}
