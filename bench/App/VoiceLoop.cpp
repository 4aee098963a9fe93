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
    int promptTokensRead = 0; ///< The server's own count.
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
        if (event["timings"].isObject())
            first.promptTokensRead = event["timings"]["prompt_n"].toInt();
        if (first.text.isEmpty()) {
            if (const QStringList sentences = chunker.add(event["choices"][0]["delta"]["content"].toString());
                !sentences.isEmpty()) {
                first = {Bench::elapsed(clock), sentences.first(), first.promptTokensRead};
            }
        }
        return true;
    });
    if (first.ms == 0)
        first.ms = Bench::elapsed(clock);
    return first;
}

/// The tokens that the server read for each request it finished, from its log.
QList<double> promptTokensRead() {
    static const QRegularExpression line(R"(prompt eval time =\s+[\d.]+ ms /\s+(\d+) tokens)");
    QList<double> tokens;
    for (const auto& match : line.globalMatch(QString::fromUtf8(Sandbox::read(LlamaServerProcess::logPath()))))
        tokens.append(match.captured(1).toDouble());
    return tokens;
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

    void measure(const TestModel& model, const QString& name) {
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

        QList<double> loops, floors, hearing, answering, speaking, read[2], velmoraMemory, serverMemory;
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
            const qsizetype requestsBefore = promptTokensRead().size();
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
            EXPECT_TRUE(waitUntil([&] { return promptTokensRead().size() > requestsBefore; }, 5min));
            read[0].append(promptTokensRead().value(requestsBefore));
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
            read[1].append(first.promptTokensRead);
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
        Bench::report(
            {QString("Key release to the first sound of the answer, Whisper Base, %1, Piper (%2)").arg(name, threads),
             Bench::median(loops), "ms", "within 1.3×", Bench::median(floors),
             QString("the three engines alone: %1 + %2 + %3 ms")
                 .arg(Bench::median(hearing), 0, 'f', 0)
                 .arg(Bench::median(answering), 0, 'f', 0)
                 .arg(Bench::median(speaking), 0, 'f', 0)});
        Bench::report({.what = "Prompt tokens the server read for that question: the program's turn · directly",
                       .value = Bench::median(read[0]),
                       .unit = QString("tokens · %1").arg(Bench::median(read[1]))});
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
