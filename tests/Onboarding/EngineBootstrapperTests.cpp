#include "Onboarding/EngineBootstrapper.h"
#include "Support/Async.h"
#include "TestSupport/Testing.h"
#include "TestSupport/Waiting.h"

using namespace std::chrono_literals;

namespace {

QCoro::Task<QString> after(std::chrono::milliseconds delay, QString value) {
    co_await Async::sleep(delay);
    co_return value;
}

QList<EngineStep> steps(std::chrono::milliseconds probeTime) {
    QList<EngineStep> list;
    for (const QString key : {"chip", "memory", "disk", "brain", "ears", "voice"})
        list.append({key, "Checking " + key + "…", [=] { return after(probeTime, key + " found"); }});
    return list;
}

} // namespace

TEST(EngineBootstrapper, RunsEachCheckOnceInOrderAndPublishesWholeSixths) {
    EngineBootstrapper engine({.chip = "Test CPU", .memoryGB = 16}, steps(5ms), 10ms);
    EXPECT_EQ(engine.headline(), "Calibrating for this Mac…");
    EXPECT_EQ(engine.readout(), "Test CPU • 16 GB Memory Detected");

    QList<double> progress;
    QStringList headlines;
    QObject::connect(&engine, &EngineBootstrapper::progressChanged, [&] { progress.append(engine.progress()); });
    QObject::connect(&engine, &EngineBootstrapper::headlineChanged, [&] { headlines.append(engine.headline()); });
    auto first = engine.run();
    auto second = engine.run(); // Returns at once and repeats nothing.
    EXPECT_TRUE(second.isReady());
    await(std::move(first));

    EXPECT_TRUE(engine.isFinished());
    EXPECT_EQ(engine.headline(), "Ready on this Mac");
    EXPECT_EQ(progress, (QList<double>{1 / 6.0, 2 / 6.0, 3 / 6.0, 4 / 6.0, 5 / 6.0, 1}));
    EXPECT_EQ(headlines.first(), "Checking chip…");
    ASSERT_EQ(engine.lines().size(), 6);
    EXPECT_EQ(engine.lines()[3].key, "brain");
    EXPECT_EQ(engine.lines()[3].value, "brain found");
}

TEST(EngineBootstrapper, AProbeRunsDuringItsPauseAndASlowOneIsAwaited) {
    EngineBootstrapper engine({}, steps(150ms), 140ms);
    QElapsedTimer clock;
    clock.start();
    await(engine.run());
    // Six probes of 150 ms, each overlapping its 140 ms pause, then the closing pause: 1040 ms. One after the other,
    // they would take 1880 ms; the limit between leaves each of the seven timers 60 ms late on busy cores.
    EXPECT_GE(clock.elapsed(), 6 * 150 + 140);
    EXPECT_LT(clock.elapsed(), 6 * 150 + 140 + 7 * 60);
}

TEST(EngineBootstrapper, ALineProbedAgainKeepsItsRowAndOnlyTheNewestProbeCounts) {
    // Each probe of the hearing line answers after its delay with what it found when it began.
    QList<std::pair<std::chrono::milliseconds, QString>> answers{{0ms, "until it is here"}};
    const auto hearing = [&] {
        const auto [delay, value] = answers.size() > 1 ? answers.takeFirst() : answers.first();
        return after(delay, value);
    };
    EngineBootstrapper engine({},
                              {{"chip", "Checking chip…", [] { return after(0ms, "chip found"); }},
                               {"ears", "Checking ears…", hearing, true}},
                              50ms);
    const auto ears = [&] { return engine.lines().size() == 2 ? engine.lines().last().value : QString(); };

    // The model came while the line was being probed: it is probed again once it is there.
    auto running = engine.run();
    ASSERT_TRUE(waitUntil([&] { return engine.headline() == "Checking ears…"; }));
    answers = {{0ms, "in use"}};
    engine.refresh({"ears"});
    await(std::move(running));
    EXPECT_TRUE(waitUntil([&] { return ears() == "in use"; })) << ears();
    const QUuid row = engine.lines().last().id;

    // A slow probe that a newer one overtook says nothing.
    answers = {{80ms, "broken"}, {0ms, "in use again"}};
    engine.refresh({"ears"});
    engine.refresh({"ears", "chip"});
    runEventLoop(150ms);
    EXPECT_EQ(ears(), "in use again");
    EXPECT_EQ(engine.lines().last().id, row);
    EXPECT_EQ(engine.lines().size(), 2);
}

TEST(EngineBootstrapper, StopsWhenItsOwnerGoesMidway) {
    auto engine = std::make_unique<EngineBootstrapper>(HardwareProfile{}, steps(1ms), 20ms);
    auto running = engine->run();
    ASSERT_TRUE(waitUntil([&] { return engine->lines().size() == 2; }));
    engine.reset();
    EXPECT_TRUE(waitUntil([&] { return running.isReady(); }));
}

/// With no brain downloaded yet, the line says so whatever the server's state. A missing server's hint is what works
/// here: the distribution's package where apt offers it, else for a build like this one scripts/setup.
TEST(EngineBootstrapper, OnThisMachineTheBrainIsReadyOnlyWithAServerThatRunsAndTheLineNamesAllThatIsMissing) {
    const QString executable = QString::number(QFile::ReadOwner | QFile::ExeOwner);
    const QString broken =
        Sandbox::write("bin/broken-server", "#!/bin/sh\necho 'libllama.so.0: not found' >&2\nexit 127\n");
    QFile::setPermissions(broken, QFile::ReadOwner | QFile::ExeOwner);
    const QString offering = Sandbox::write("apt/apt-cache", "#!/bin/sh\necho \"$2:\n  Installed: (none)\n  Candidate: "
                                                             "1:0.7.0\"\n");
    QFile::setPermissions(offering, QFile::ReadOwner | QFile::ExeOwner);
    const ScopedEnvironment noPrivateFolder("VELMORA_ENGINES", "");
    struct Case {
        std::optional<QString> server;
        QString path, line, verdict;
    };
    const QString bin = Sandbox::path("bin");
    const QString apt = Sandbox::path("apt");
    const QList<Case> cases{
        {std::nullopt, bin, "llama-server missing · run scripts/setup · no brain yet, Velmora Nimbel to download",
         "Local brains need llama-server and a brain"},
        {std::nullopt, apt, "llama-server missing · install llama.cpp-tools · no brain yet, Velmora Nimbel to download",
         "Local brains need llama-server and a brain"},
        {broken, bin, "broken-server does not run: libllama.so.0: not found · no brain yet, Velmora Nimbel to download",
         "Local brains need llama-server and a brain"},
        {Sandbox::buildPath("test/StandInLlamaServer"), bin,
         "llama-server 0.0.1 · no brain yet, Velmora Nimbel to download", "Almost ready: download a brain next"},
    };
    const EngineStep brain = machineEngineSteps({.memoryGB = 8}).at(3);
    ASSERT_EQ(brain.key, "brain");
    for (const Case& test : cases) {
        const ScopedEnvironment path("PATH", test.path);
        const ScopedEnvironment server("VELMORA_LLAMA_SERVER", test.server);
        EXPECT_EQ(await(brain.probe()), test.line);
        EXPECT_EQ(machineVerdict(), test.verdict);
    }
}
