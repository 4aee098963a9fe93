// The fast local brain on the real llama-server, with a real small model in place of its weights.

#include "Brain/Local/LlamaServerProcess.h"
#include "Brain/Local/PortRacer.h"
#include "Journeys/RealEngines.h"
#include "Platform/Machine/Machine.h"
#include "TestSupport/HubModels.h"
#include "TestSupport/Sounds.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <sys/stat.h>

#include <iostream>

namespace {

const QString& bar = RunningApp::bar;

bool isAlive(qint64 pid) {
    return !Sandbox::read(QString("/proc/%1/cmdline").arg(pid)).isEmpty();
}

struct RealBrain : testing::Test {
    RunningApp app;
    RealEngines::LocalBrain brain;

    void install(const TestModel& model, std::optional<int> threads = std::nullopt) { brain.install(model, threads); }

    static qint64 serverPID() { return RealEngines::LocalBrain::pid(); }

    /// A model this small now and then wanders off, so the question may come twice, as a user would ask again.
    static bool answersInTheBar(const QString& question, const QString& word) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0) {
                Desktop::press("Escape");
                EXPECT_TRUE(Desktop::hides(bar));
            }
            RunningApp::ask(question);
            if (Desktop::showsText(bar, word))
                return true;
        }
        return false;
    }
};

TEST_F(RealBrain, ATypedQuestionIsAnsweredEscapeClosesTheStreamAndAKillTakesTheServerAlong) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    install(model);
    app.start();

    EXPECT_TRUE(answersInTheBar("What is the capital of France?", "Paris"));
    Desktop::screenshot("journey-real-brain", bar);
    const qint64 pid = serverPID();
    ASSERT_TRUE(isAlive(pid));

    Desktop::press("Escape");
    ASSERT_TRUE(Desktop::hides(bar));
    RunningApp::ask("Write a very long story about a dragon who learns to bake bread.");
    const quint16 port = serverPort(serverPID());
    ASSERT_TRUE(waitUntil([port] { return openConnections(port) > 0; }));
    runEventLoop(1500ms); // Words are arriving.
    ASSERT_GT(openConnections(port), 0) << "the answer ended before Escape";
    Desktop::screenshot("journey-real-brain-streaming", bar);
    RecordProperty("velmoraPrivateMiB", static_cast<int>(app.privateMegabytes()));
    RecordProperty("serverPrivateMiB", static_cast<int>(RunningApp::privateMegabytes(serverPID())));
    Desktop::press("Escape");
    EXPECT_TRUE(waitUntil([port] { return openConnections(port) == 0; }, 2s));

    app.killHard();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntil([pid] { return !isAlive(pid); }, 2s));
    RecordProperty("serverGoneAfterMs", static_cast<int>(clock.elapsed()));
}

/// Another user watches the command lines for the server's port, and binds it first where it can. The port is not
/// there, so here that user is also told the first server's port, as if found out otherwise, and wins that race.
/// Velmora sends that user nothing and asks a server on another port.
TEST_F(RealBrain, AnotherUserRacingForTheServersPortGetsNeitherTheKeyNorThePrompt) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    if (const auto why = PortRacer::unavailable())
        GTEST_SKIP() << why->toStdString();
    PortRacer racer(brainsFolder(), 1);
    ASSERT_TRUE(racer.isReady());
    install(model);
    app.start();

    // The real server logs each request that it takes up; how sensible a model this small is, and how fast it is on a
    // busy machine, is not the question here.
    RunningApp::ask("What is the capital of France?");
    const QString log = LlamaServerProcess::logPath();
    EXPECT_TRUE(waitUntil([&] { return Sandbox::read(log).contains("processing task"); }, 3min))
        << "the real server was never asked";
    runEventLoop(2s);
    Desktop::screenshot("journey-port-race", bar);
    EXPECT_THAT(Desktop::readText(bar), testing::Not(HasText("not your brain")));
    EXPECT_THAT(racer.requests(), testing::IsEmpty());
    EXPECT_EQ(racer.won().size() + racer.lost().size(), 1) << "only the port that it was told";
    EXPECT_THAT(racer.hidden(), testing::Not(testing::IsEmpty())) << "it saw no server";
    RecordProperty("racesWon", static_cast<int>(racer.won().size()));
}

/// Everything under Velmora's own folders that another user of this machine could enter or read.
QStringList openToOthers() {
    QStringList open;
    for (const QString& root : {Folders::config(), Folders::data(), Folders::logs(), Folders::cache()}) {
        QDirIterator entries(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        for (QString path = root; !path.isEmpty(); path = entries.hasNext() ? entries.next() : QString()) {
            struct stat status{};
            if (lstat(qPrintable(path), &status) != 0 || S_ISLNK(status.st_mode))
                continue;
            const bool isFolder = S_ISDIR(status.st_mode);
            // A file in a closed folder is out of reach; the server's kept prompts are closed themselves too.
            const bool isKeptPrompt = path.startsWith(LlamaServerProcess::slotFolder() + '/');
            if ((isFolder && (status.st_mode & 0777) != 0700) || (isKeptPrompt && (status.st_mode & 0077) != 0))
                open << QString("%1 %2").arg(status.st_mode & 0777, 3, 8).arg(Folders::abbreviatingHome(path));
        }
    }
    return open;
}

/// The prompts that the server keeps hold the whole system prompt and the user's words as token ids, which the
/// model's vocabulary turns back into text. Folders that an earlier version left open are closed at the next start.
TEST_F(RealBrain, NothingThatVelmoraAndItsEnginesWriteIsOpenToOtherUsers) {
    SKIP_WITHOUT_TEST_MODEL(model, "chat");
    const auto recognizer = HubModels::parakeet();
    const auto voice = HubModels::piperVoice();
    ASSERT_TRUE(recognizer && voice) << "The model hub cannot be reached";
    RealEngines::placeRecognizer(*recognizer);
    RealEngines::placeVoice(*voice);
    install(model);
    const QString earlier = Sandbox::write(LlamaServerProcess::slotFolder() + "/earlier.bin", "token ids");
    for (const QString& path : {Folders::cache(), LlamaServerProcess::slotFolder(), Folders::data(), Folders::config()})
        ASSERT_EQ(chmod(qPrintable(path), 0755), 0);
    ASSERT_EQ(chmod(qPrintable(earlier), 0644), 0);
    app.start();

    RunningApp::holdAndSay(Sounds::speechFile("what is the weather in london today", "slt"));
    Desktop::letGo("alt+z");
    ASSERT_TRUE(Desktop::showsText(bar, "London")) << "the recognizer wrote it down";
    const auto kept = [] { return QDir(LlamaServerProcess::slotFolder()).entryList({"*.bin"}, QDir::Files).size(); };
    ASSERT_TRUE(waitUntil([&] { return kept() > 1; }, 3min)) << "the server kept what it read";
    // Both engines write to their logs once they run: the voice when it speaks the answer.
    EXPECT_TRUE(waitUntil([] { return QFile::exists(Folders::logs() + "/voice.log"); }, 3min)) << "it was spoken";
    EXPECT_TRUE(QFile::exists(Folders::logs() + "/ears.log"));
    EXPECT_THAT(openToOthers(), testing::IsEmpty());
}

/// The replies that the second brain kept, newest first.
QStringList keptReplies() {
    QStringList replies;
    const auto history = Json::parse(Sandbox::read(Folders::data() + "/SecondBrain/past_conversations.json"));
    for (const QJsonValue record : history.value_or(QJsonValue()).toArray())
        replies.append(record["assistantReply"].toString());
    return replies;
}

/// Asked after this computer by a new user, each question in a conversation of its own, the larger model with the
/// program's own settings answers with this computer's processor or memory, and names no other processor; what the
/// second brain keeps of it, and brings back to the next conversation, is so too. Its server has two threads.
struct RealBrainFacts : RealBrain {};

TEST_F(RealBrainFacts, AQuestionAboutThisComputerIsAnsweredWithItsOwnFacts) {
    SKIP_WITHOUT_TEST_MODEL(model, "tools");
    install(model, 2);
    const QString processor = Machine::processorName();
    const QString memory = QString::number(Machine::installedMemoryGB());
    const QRegularExpression own(QRegularExpression::escape(processor) + R"(|\b)" + memory + R"(\s?GB\b)",
                                 QRegularExpression::CaseInsensitiveOption);
    QStringList others;
    for (const QString& brand : {"Intel", "AMD", "Ryzen", "EPYC", "Apple", "Snapdragon", "Qualcomm", "MediaTek",
                                 "Core i[3579]", "Xeon", "Celeron", "Pentium", "Threadripper", "M[1-9]"}) {
        if (!processor.contains(QRegularExpression("\\b" + brand + "\\b")))
            others.append(brand);
    }
    const QRegularExpression otherProcessor("\\b(" + others.join('|') + ")\\b");

    int namesOwn = 0;
    const QStringList questions{"How's my laptop doing?", "check my PC", "What processor does this computer have?",
                                "How much memory do I have?"};
    for (const QString& question : questions) {
        app.start();
        // The server keeps what it read ahead, for the next start, unless a question takes its place first.
        ASSERT_TRUE(waitUntil(
            [] {
                runEventLoop(2s);
                return !QDir(LlamaServerProcess::slotFolder()).entryList({"*.bin"}, QDir::Files).isEmpty();
            },
            10min));
        const qsizetype kept = keptReplies().size();
        RunningApp::ask(question);
        // A look every two seconds at a small file: the server, on two cores, would miss a core for more.
        const bool isKept = waitUntil(
            [&] {
                runEventLoop(2s);
                return keptReplies().size() > kept;
            },
            10min);
        const QString answer = isKept ? keptReplies().first() : Desktop::readText(bar);
        std::cout << "[ ANSWER   ] " << qPrintable(question) << " → " << qPrintable(answer.section('\n', 0, 0))
                  << (isKept ? "" : " (not kept)") << std::endl;
        namesOwn += answer.contains(own);
        EXPECT_FALSE(answer.contains(otherProcessor)) << question.toStdString() << ": " << answer.toStdString();
        app.stop();
    }
    EXPECT_EQ(namesOwn, questions.size());
    RecordProperty("namesOwnFacts", namesOwn);
    for (const QString& reply : keptReplies())
        EXPECT_FALSE(reply.contains(otherProcessor)) << reply.toStdString();
}

} // namespace

namespace {

struct RealBrainReading : RealBrain, testing::WithParamInterface<const char*> {};

} // namespace

/// The larger model calls the tools that it is offered. Asked as the program starts, its first question waits while the
/// server reads the whole prompt, for minutes on two cores, and the bar says so meanwhile.
TEST_P(RealBrainReading, WhileALargerModelReadsTheBarSaysHowFarItIsAndThenItCallsATool) {
    SKIP_WITHOUT_TEST_MODEL(model, "tools");
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    // This model would think at length before each answer; as a user may, its server is told not to.
    const ScopedEnvironment reasoning("LLAMA_ARG_REASONING", "off");
    // The memory that system_info reports, and no other source: not this machine's.
    const ScopedEnvironment memory("VELMORA_SIM_RAM_GB", "96");
    // Told that its replies are spoken, a model this small answers from what it guesses and never calls a tool.
    RunningApp::setDefault("velmora.voice.speakReplies", false);
    install(model, 8);
    app.start();

    const QString question = "How much memory does this computer have? Check with the system_info tool.";
    RunningApp::ask(question);
    EXPECT_TRUE(Desktop::showsText(bar, "Reading"));
    Desktop::screenshot(QString("journey-real-brain-reading-%1").arg(GetParam()), bar);
    // The answer reads the same in either appearance: on two cores, waiting for it twice would take minutes more.
    if (QString(GetParam()) == "dark")
        return;

    const QRegularExpression found(R"(\b96\s?GB)", QRegularExpression::CaseInsensitiveOption);
    QString text;
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    for (int attempt = 0; attempt < 2 && !answered; ++attempt) {
        if (attempt > 0) {
            Desktop::press("Escape");
            EXPECT_TRUE(Desktop::hides(bar));
            RunningApp::ask(question);
        }
        // Reading the bar's text takes a core for a moment, which the server would miss: a look every two seconds.
        answered = waitUntil(
            [&] {
                runEventLoop(2s);
                return (text = Desktop::readText(bar)).contains(found);
            },
            attempt == 0 ? 12min : 3min);
    }
    EXPECT_TRUE(answered) << "The bar reads: " << text.toStdString();
    RecordProperty("answeredAfterMs", static_cast<int>(clock.elapsed()));
    Desktop::screenshot("journey-real-brain-tool", bar);
}

INSTANTIATE_TEST_SUITE_P(Appearances, RealBrainReading, testing::Values("light", "dark"));
