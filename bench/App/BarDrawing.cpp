#include "Bench.h"
#include "Journeys/RunningApp.h"
#include "Support/Text.h"
#include "TestSupport/BrainStandIn.h"
#include "TestSupport/DesktopSound.h"
#include "TestSupport/Sounds.h"

#include <QDir>

#include <iostream>

namespace {

using namespace std::chrono_literals;

const QString& bar = RunningApp::bar;

/// The cores that the program is held to: VELMORA_BENCH_CORES, such as "11,12", or else the last two of this one's.
QString measuringCores() {
    // An empty variable counts as unset. Otherwise the text is returned as it stands, and taskset
    // has to understand it.
    if (const QString cores = qEnvironmentVariable("VELMORA_BENCH_CORES"); !cores.isEmpty())
        return cores;
    cpu_set_t own;
    CPU_ZERO(&own);
    sched_getaffinity(0, sizeof own, &own);
    QStringList cores;
    // Goes down from the highest core and puts each in front, so the list ascends: a process
    // allowed on 0 to 7 finds 7, then 6, and gives "6,7". With a single core allowed, the list has
    // one entry.
    for (int core = CPU_SETSIZE - 1; core >= 0 && cores.size() < 2; --core)
        if (CPU_ISSET(core, &own))
            cores.prepend(QString::number(core));
    return cores.join(',');
}

/// User and system time of a process and all its threads, those that ended too, in clock ticks of 10 ms; with the
/// threads' own by name when asked.
qint64 processTicks(qint64 pid, QMap<QString, qint64>* byThread = nullptr) {
    const auto ticksIn = [](const QString& statFile, QString* name) {
        const QByteArray line = Sandbox::read(statFile);
        // The name stands in parentheses and may itself hold spaces or a parenthesis, so the last
        // one marks its end.
        const qsizetype nameEnd = line.lastIndexOf(')');
        if (name)
            *name = QString::fromUtf8(line.mid(line.indexOf('(') + 1, nameEnd - line.indexOf('(') - 1));
        // Counting starts after the name, at the state, which is the third field of the stat line.
        // Indexes 11 and 12 are therefore fields 14 and 15, user and system time. A missing field
        // counts as 0.
        const auto fields = line.mid(nameEnd + 2).split(' ');
        return fields.value(11).toLongLong() + fields.value(12).toLongLong();
    };
    // The thread's id is part of the key, so that threads of the same name stay apart. The map
    // serves only the breakdown; the total below comes from the process's own line, since a thread
    // that ended has no folder here any more.
    if (byThread) {
        const QString tasks = QString("/proc/%1/task").arg(pid);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QString name;
            const qint64 ticks = ticksIn(tasks + '/' + task + "/stat", &name);
            (*byThread)[name + " " + task] += ticks;
        }
    }
    return ticksIn(QString("/proc/%1/stat").arg(pid), nullptr);
}

/// The program's and its workers' processor time, in clock ticks.
qint64 ticksWithWorkers(qint64 pid) {
    // The kernel lists children under the thread that started them, so every thread's list is
    // read, and the call repeats itself for workers of workers. Only processes alive at the call
    // are counted, so two sums compare well only while the same workers live.
    qint64 ticks = processTicks(pid);
    for (const QString& task : QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QByteArray& child :
             Sandbox::read(QString("/proc/%1/task/%2/children").arg(pid).arg(task)).split(' '))
            if (!child.trimmed().isEmpty())
                ticks += ticksWithWorkers(child.trimmed().toLongLong());
    return ticks;
}

/// Cores used over the span, and the threads that used them, for the log.
double share(const RunningApp& app, const QString& what, std::chrono::milliseconds span = 5s) {
    // A single run shortens the span even when the caller asked for a certain length.
    if (Bench::runsOnce())
        span = 1s;
    // The snapshots by thread lie outside the timed span, so reading them adds nothing to the
    // ticks that make the result. They can cover slightly more time than the total does.
    QMap<QString, qint64> threadsBefore;
    processTicks(app.pid(), &threadsBefore);
    const qint64 before = ticksWithWorkers(app.pid());
    QElapsedTimer clock;
    clock.start();
    runEventLoop(span);
    const qint64 ticks = ticksWithWorkers(app.pid()) - before;
    // The time that really passed, since the event loop may run longer than the span. With 25
    // ticks in 5 s the result is 25 / 100 / 5 = 0.05 cores.
    const double seconds = Bench::elapsed(clock) / 1000;
    QMap<QString, qint64> threadsAfter;
    processTicks(app.pid(), &threadsAfter);
    // A thread that began during the span has no earlier entry and counts from 0; one that spent
    // nothing is left out.
    QStringList busiest;
    for (const auto& [thread, after] : threadsAfter.asKeyValueRange())
        if (const qint64 spent = after - threadsBefore.value(thread); spent > 0)
            busiest.append(QString("%1 %2 ms").arg(thread).arg(spent * 10));
    std::cerr << what.toStdString() << ": " << ticks * 10 << " ms in " << seconds << " s; "
              << busiest.join(", ").toStdString() << '\n';
    // A tick is 10 ms: a core has 100 of them in a second.
    return static_cast<double>(ticks) / 100 / seconds;
}

/// Takes the bar off the screen as hiding it would, but leaves the turn running: the window system unmaps it.
void unmapBar() {
    // The search prints one window id a line, and the first is taken. With --sync the call returns
    // once the window is really unmapped, so a measurement may follow directly.
    const QString id = Desktop::run("xdotool", {"search", "--name", bar}).section('\n', 0, 0);
    Desktop::run("xdotool", {"windowunmap", "--sync", id});
}

// Undoes `unmapBar`. The search also finds windows that are not on screen.
void mapBar() {
    const QString id = Desktop::run("xdotool", {"search", "--name", bar}).section('\n', 0, 0);
    Desktop::run("xdotool", {"windowmap", "--sync", id});
}

// The parameter is the appearance, light or dark. The brain is declared before the program and so
// outlives it when the fixture is destroyed.
struct BarDrawing : testing::TestWithParam<const char*> {
    StandInServer brain;
    RunningApp app;

    // Tests call this after setting the environment and the brain's reply, both of which the
    // program should find from its start. Settling comes last, so that neither the start nor the
    // move to the cores is measured.
    void startOnTwoCores() {
        RunningApp::useBrain(brain);
        app.start();
        ASSERT_TRUE(RunningApp::brainIsReady());
        // Every thread, and all that they start later, on the two cores.
        Desktop::run("taskset", {"--all-tasks", "--cpu-list", "--pid", measuringCores(), QString::number(app.pid())});
        ASSERT_TRUE(app.settles());
    }
};

TEST_P(BarDrawing, ProcessorShareOfTheBar) {
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    const QString suffix = QString("-") + GetParam();
    constexpr auto thinking = 8s;
    StandInReply slow = BrainStandIn::chat({"The answer ", "stands here, ", "in a few words."});
    slow.delay = thinking;
    brain.on(BrainStandIn::chatPath, slow);
    startOnTwoCores();
    const QString cores = " (" + measuringCores() + ")";

    // Listening, for the picture only: the meter follows a phrase.
    RunningApp::openBar();
    Desktop::hold("alt+z");
    ASSERT_TRUE(waitUntil(DesktopSound::isMicrophoneOpen));
    QProcess speech;
    speech.start("paplay",
                 {"--device=mouth", Sounds::speechFile("what is the weather in london today and tomorrow", "slt")});
    // Into the phrase, while it is still being played.
    runEventLoop(900ms);
    Desktop::screenshot("bar-listening" + suffix, bar);
    speech.waitForFinished();
    Desktop::letGo("alt+z");
    // Back to a hidden bar, a closed microphone and a quiet program, which the next measurement
    // takes as its floor.
    Desktop::press("Escape");
    ASSERT_TRUE(Desktop::hides(bar));
    ASSERT_TRUE(waitUntil([] { return !DesktopSound::isMicrophoneOpen(); }));
    ASSERT_TRUE(app.settles());

    const double hiddenWaiting = share(app, "hidden, waiting");
    RunningApp::openBar();
    // Keeps the opening itself out of the span.
    runEventLoop(1s);
    const double waiting = share(app, "open, waiting");
    Bench::report(
        {"Processor share, the bar open and waiting" + cores, waiting, "cores", "under 0.05", hiddenWaiting, "hidden"});

    // Runs one turn and returns its two shares, thinking and standing. The question is typed with
    // the bar on screen in both cases; only then is it unmapped.
    const auto think = [&](bool isHidden) {
        const qsizetype asked = brain.requests().size();
        Desktop::type("What is the answer");
        Desktop::press("Return");
        EXPECT_TRUE(waitUntil([&] { return brain.requests().size() > asked; }));
        // Starts when the request has arrived, which is when the brain's 8 s begin. One second of
        // rest and 5 s of measuring end at about 6 s, before the answer.
        QElapsedTimer clock;
        clock.start();
        if (isHidden)
            unmapBar();
        runEventLoop(1s);
        if (!isHidden)
            Desktop::screenshot("bar-thinking" + suffix, bar);
        const double thinks = share(app, isHidden ? "hidden, thinking" : "open, thinking", 5s);
        EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(thinking).count()) << "measured while it thinks";
        // Waits until 9.5 s after the request, so that the answer has come and its arrival is not
        // counted as standing.
        EXPECT_TRUE(waitUntil([&] { return clock.elapsed() > std::chrono::milliseconds(thinking).count() + 1500; }));
        const double stands = share(app, isHidden ? "hidden, the answer standing" : "open, the answer standing");
        if (isHidden)
            mapBar();
        return std::pair{thinks, stands};
    };
    // The visible turn goes first, and its answer is checked and pictured while it is still on the
    // bar.
    const auto [thinks, stands] = think(false);
    EXPECT_TRUE(Desktop::showsText(bar, "stands here"));
    Desktop::screenshot("bar-answer" + suffix, bar);
    const auto [hiddenThinks, hiddenStands] = think(true);
    Bench::report({"Processor share, the bar open while a brain thinks for 8 s" + cores, thinks, "cores", "under 0.05",
                   hiddenThinks, "hidden"});
    Bench::report({"Processor share, the bar open while the answer stands" + cores, stands, "cores", "under 0.05",
                   hiddenStands, "hidden"});
}

/// An answer written at a local model's pace: what each token costs the bar to show.
TEST_P(BarDrawing, ProcessorShareOfAStreamedAnswer) {
    const ScopedEnvironment appearance("VELMORA_APPEARANCE", GetParam());
    constexpr int tokens = 260;
    // Mixes plain words with markup: every twelfth token ends a paragraph, and otherwise every
    // seventh, from 0 on, is bold. Token 35 fits both and ends a paragraph.
    QStringList words;
    for (int word = 0; word < tokens; ++word)
        words.append(word % 12 == 11 ? "end.\n\n" : word % 7 ? QString("word%1 ").arg(word) : "**bold** ");
    StandInReply streamed = BrainStandIn::chat(words);
    // 260 tokens at 50 ms take about 13 s. The 2 s before measuring, the 6 s measured and the 6 s
    // after make 14, so the measured span lies wholly within the writing.
    streamed.pause = 50ms;
    brain.on(BrainStandIn::chatPath, streamed);
    startOnTwoCores();
    const QString cores = " (" + measuringCores() + ")";

    const auto stream = [&](bool isHidden) {
        const qsizetype asked = brain.requests().size();
        RunningApp::ask("Write at length");
        EXPECT_TRUE(waitUntil([&] { return brain.requests().size() > asked; }));
        runEventLoop(2s);
        if (isHidden)
            unmapBar();
        const double writes = share(app, isHidden ? "hidden, writing" : "open, writing", 6s);
        // Mapped again before Escape, so that the check below sees the program hide the bar, not
        // the unmapping.
        if (isHidden)
            mapBar();
        runEventLoop(6s); // To the answer's end.
        Desktop::press("Escape");
        EXPECT_TRUE(Desktop::hides(bar));
        EXPECT_TRUE(app.settles());
        return writes;
    };
    const double open = stream(false);
    const double hidden = stream(true);
    // The goal is relative here: with 0.04 cores hidden, the open bar may take up to 0.09.
    Bench::report({"Processor share, the bar open while an answer comes at 20 tokens a second" + cores, open, "cores",
                   "under 0.05 over hidden", hidden, "hidden"});
}

// Runs both tests once in each appearance; the value also ends the names of the screenshots.
INSTANTIATE_TEST_SUITE_P(Appearances, BarDrawing, testing::Values("light", "dark"));

} // namespace
