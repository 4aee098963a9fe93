#include "Brain/Local/LlamaServerProcess.h"

#include "Brain/Local/ModelFile.h"
#include "Brain/Local/PortRacer.h"
#include "Brain/Local/StandInModelServer.h"
#include "TestSupport/Testing.h"

#include <QDir>
#include <QTcpSocket>

#include <unistd.h>

#include <csignal>

namespace {

using Kind = EngineState::Kind;

struct LlamaServerProcessTest : testing::Test {
    HttpClient http;
    StandInModelServer standIn;
    // Held in an optional so that a test can rebuild it with other timing or destroy it while a
    // request is still waiting. The short intervals keep the polling and the wait for a server to
    // end from slowing the tests.
    std::optional<LlamaServerProcess> server{std::in_place, http, ServerTiming{.healthInterval = 10ms, .grace = 50ms}};
    const LlamaServerProcess::Model model{Sandbox::write(brainsFolder() + "/a.gguf", "a"), "projector.gguf", 8192};
    // Differs from the first model in its weights alone, so asking for one after the other makes
    // the running server give way to a new one.
    const LlamaServerProcess::Model other{Sandbox::write(brainsFolder() + "/b.gguf", "b"), "projector.gguf", 8192};
    const QString pidFile = brainsFolder() + "/brain.pid";

    // Waits for the start to settle and gives its error message, or an empty text on success.
    // Comparing the result with "" therefore asserts that the server is up.
    QString failureOf(const LlamaServerProcess::Model& wanted) {
        const auto address = await(server->ensureRunning(wanted));
        return address ? QString() : address.error().message;
    }
};

} // namespace

TEST_F(LlamaServerProcessTest, StartsOnceWithAKeyAndAPortThatStayOffTheCommandLine) {
    const ScopedEnvironment threads("LLAMA_ARG_THREADS", std::nullopt);
    standIn.setScript({.loadingPolls = 3});
    auto first = server->ensureRunning(model);
    EXPECT_EQ(server->state().kind, Kind::waking);
    const auto address = await(server->ensureRunning(model));
    ASSERT_TRUE(address && await(std::move(first)));

    ASSERT_EQ(standIn.launches().size(), 1);
    const auto launch = standIn.launches().first();
    const QString count = QString::number(LlamaServerProcess::threadCount());
    EXPECT_EQ(launch.arguments, QStringList({"--model",          model.weights,
                                             "--mmproj",         "projector.gguf",
                                             "--host",           "127.0.0.1",
                                             "--ctx-size",       "8192",
                                             "--jinja",          "--no-webui",
                                             "--threads",        count,
                                             "--threads-batch",  count,
                                             "--parallel",       "2",
                                             "--kv-unified",     "--no-cache-idle-slots",
                                             "--batch-size",     "256",
                                             "--slot-save-path", LlamaServerProcess::slotFolder()}));
    EXPECT_TRUE(QFileInfo(LlamaServerProcess::slotFolder()).isDir());
    EXPECT_EQ(launch.key, address->key);
    EXPECT_EQ(launch.port, QString::number(address->root.port()));
    EXPECT_EQ(Sandbox::read(pidFile).toLongLong(), launch.pid);
    // Shared with other programs as a group of its own, however many threads they run.
    EXPECT_EQ(getsid(static_cast<pid_t>(launch.pid)), launch.pid);
    EXPECT_NE(getsid(0), launch.pid);
}

/// The other user cannot read the port, so here it is told the ports of the first three starts, each of which takes
/// long enough to bind its port that the other user wins.
TEST_F(LlamaServerProcessTest, AnotherUserWhoTakesThePortFirstIsNeverSentTheKeyAndTheStartFailsPlainly) {
    if (const auto why = PortRacer::unavailable())
        GTEST_SKIP() << why->toStdString();
    standIn.setScript({.bindsAfterMs = 300});
    // Three is both the number of ports that the rival is told and the number of launches expected
    // before the start is given up. The request for the other model makes a fourth launch, which
    // the rival cannot anticipate, so that one succeeds.
    PortRacer racer(brainsFolder(), 3);
    ASSERT_TRUE(racer.isReady());
    EXPECT_THAT(failureOf(model), HasText("could not start: another program took its port"));
    EXPECT_EQ(standIn.launches().size(), 3);
    EXPECT_EQ(racer.won().size(), 3);
    EXPECT_EQ(failureOf(other), "") << "a fourth start, on a port that the other user does not know";
    // A won port with no request on it shows that the key was not sent there: health checks must
    // not begin until the port is known to belong to the launched server.
    EXPECT_THAT(racer.requests(), testing::IsEmpty());
    EXPECT_THAT(racer.hidden(), testing::Not(testing::IsEmpty())) << "it saw no server";
}

/// A connection holds a port as a listener does, though no listener shows on it: the server cannot bind the port and
/// ends, and the start goes on with another.
TEST_F(LlamaServerProcessTest, AServerThatCannotBindItsPortStartsAgainOnAnother) {
    // The delay opens a gap between the launch, which reveals the port, and the server's own bind.
    // The socket below has to take the port within that half second.
    standIn.setScript({.bindsAfterMs = 500});
    auto started = server->ensureRunning(model);
    ASSERT_TRUE(waitUntil([&] { return !standIn.launches().isEmpty(); }));
    QTcpSocket holder;
    // Without DontShareAddress the bind might permit another socket on the same address and port,
    // and the server could then start on it after all.
    ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, standIn.launches().first().port.toUShort(),
                            QAbstractSocket::DontShareAddress));
    const auto address = await(std::move(started));
    ASSERT_TRUE(address) << address.error().message.toStdString();
    EXPECT_EQ(standIn.launches().size(), 2);
    EXPECT_NE(address->root.port(), holder.localPort());
}

TEST_F(LlamaServerProcessTest, AServerThatIgnoresTheRequestToEndIsKilled) {
    // With the request to end ignored, the switch to the other model can finish only if the first
    // process is killed once the grace time of 50 ms is over.
    standIn.setScript({.ignoresTerminate = true});
    ASSERT_EQ(failureOf(model), "");
    ASSERT_EQ(failureOf(other), "");
    const auto launches = standIn.launches();
    EXPECT_FALSE(launches.first().isAlive());
    EXPECT_NE(launches.first().key, launches.last().key);

    // Checked directly afterwards, without waiting: when terminateNow returns, the process must be
    // dead, the state asleep and the process ID file gone.
    server->terminateNow();
    EXPECT_FALSE(launches.last().isAlive());
    EXPECT_EQ(server->state().kind, Kind::asleep);
    EXPECT_FALSE(QFile::exists(pidFile));
}

TEST_F(LlamaServerProcessTest, AnExitIsAFailureAndTheNextRequestStartsAgain) {
    standIn.setScript({.refusedModel = "a.gguf"});
    EXPECT_TRUE(failureOf(model).contains("model file could not be loaded"));
    EXPECT_TRUE(Sandbox::read(".local/state/Velmora/brain.log").contains("failed to load model"));

    ASSERT_EQ(failureOf(other), "");
    // Ends the server from outside, with no call to stop it, so the change to failed has to come
    // from noticing the exit. The same model is then asked for again, to show that a failure does
    // not block a later start.
    kill(static_cast<pid_t>(*server->processID()), SIGKILL);
    ASSERT_TRUE(waitUntil([this] { return server->state().kind == Kind::failed; }));
    EXPECT_EQ(failureOf(other), "");
}

TEST_F(LlamaServerProcessTest, AServerThatNeverGetsHealthyIsGivenUp) {
    standIn.setScript({.loadingPolls = -1});
    server.emplace(http, ServerTiming{.loadTimeout = 200ms});
    EXPECT_TRUE(failureOf(model).contains("too long"));
    EXPECT_TRUE(waitUntil([this] { return !server->processID(); }));
    EXPECT_EQ(server->state().kind, Kind::failed);
}

TEST_F(LlamaServerProcessTest, StoppingOrQuittingEndsTheWaitForIt) {
    standIn.setScript({.loadingPolls = -1});
    auto stopped = server->ensureRunning(model);
    // The pending result is kept across the stop and awaited afterwards. It must complete as
    // cancelled: a caller left without an answer would hang, and an ordinary failure would be
    // shown as an error.
    server->stop();
    EXPECT_TRUE(await(std::move(stopped)).error().isCancelled());

    auto orphaned = server->ensureRunning(model);
    // Destroying the owner has to settle its waiting callers too, since nothing remains afterwards
    // that could answer them.
    server.reset();
    EXPECT_TRUE(await(std::move(orphaned)).error().isCancelled());
}

TEST_F(LlamaServerProcessTest, AMissingOrBrokenProgramIsExplained) {
    // Narrowing PATH to the sandbox and clearing both settings keeps a llama-server that is
    // installed on the developer's machine from being found.
    const ScopedEnvironment path("PATH", Sandbox::path("bin"));
    const ScopedEnvironment chosen("VELMORA_LLAMA_SERVER", std::nullopt);
    const ScopedEnvironment noPrivateFolder("VELMORA_ENGINES", "");
    EXPECT_THAT(failureOf(model), HasText("Run scripts/setup in Velmora's source folder"));

    // The file is now found and may be executed, but its interpreter does not exist. That moves
    // the failure from the search to the launch, which has a message of its own.
    QFile::setPermissions(Sandbox::write("bin/llama-server", "#!/no/such/interpreter\n"),
                          QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(failureOf(model).contains("could not be started"));
}

TEST_F(LlamaServerProcessTest, AStaleProcessIDIsKilledOnlyWhenItIsOurServer) {
    for (const bool isOurs : {false, true}) {
        QProcess stale;
        // Both rounds run the same program and differ in the weights on its command line. A
        // process ID can be reused by an unrelated process, so the number in the file is not
        // reason enough to kill.
        const QString weights = isOurs ? model.weights : Sandbox::write("their-own.gguf", "");
        const auto program = LlamaServerProcess::findExecutable();
        stale.start(program->executable, program->arguments({"--model", weights, "--no-webui"}));
        ASSERT_TRUE(waitUntil([&stale] {
            return ModelServerLaunch{.pid = stale.processId()}.isAlive() && stale.state() == QProcess::Running;
        }));
        // Takes the place of what an earlier run would have left, and has to be written before the
        // request below, which reads it on its way to a new start.
        Sandbox::write(pidFile, QByteArray::number(stale.processId()));

        ASSERT_EQ(failureOf(model), "");
        if (isOurs)
            EXPECT_TRUE(waitUntil([&stale] { return stale.state() == QProcess::NotRunning; }));
        else
            EXPECT_EQ(stale.state(), QProcess::Running);
        stale.kill();
        stale.waitForFinished();
        // A server still running would answer the next round's request without a new start, and
        // the stale process would then not be looked at.
        server->terminateNow();
    }
}

/// Not a test of its own: the owner that the next test kills.
TEST_F(LlamaServerProcessTest, DISABLED_OwnerThatIsKilled) {
    standIn.setScript({.ignoresTerminate = true});
    ASSERT_EQ(failureOf(model), "");
    Sandbox::write(qEnvironmentVariable("SERVER_PID_FILE"), QByteArray::number(*server->processID()));
    // SIGKILL leaves no chance for destructors to run, so the server's end cannot come from the
    // owner's own cleanup. The process ID is written beforehand because nothing after this point
    // executes.
    raise(SIGKILL);
}

TEST_F(LlamaServerProcessTest, DiesWithAnOwnerThatIsKilled) {
    const ScopedEnvironment report("SERVER_PID_FILE", Sandbox::path("server.pid"));
    // The killed owner cannot tidy up, so whatever it puts in the temporary folder stays within
    // this test's sandbox.
    const ScopedEnvironment temporary("TMPDIR", Sandbox::path());
    QProcess owner;
    owner.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=*DISABLED_OwnerThatIsKilled"});
    ASSERT_TRUE(owner.waitForFinished());

    const ModelServerLaunch orphan{.pid = Sandbox::read("server.pid").toLongLong()};
    // A missing or empty report reads as 0, which is no process of the owner's. Stopping here
    // keeps that from passing for a server that has ended.
    ASSERT_GT(orphan.pid, 0);
    EXPECT_TRUE(waitUntil([&orphan] { return !orphan.isAlive(); }));
}
