#include "Platform/SystemVoice/Worker/ThreadChoice.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <thread>

namespace {

ThreadChoice::Reading stat(const std::string& text) {
    std::istringstream stream(text);
    return ThreadChoice::parse(stream);
}

/// Each core's time from one reading to the next.
ThreadChoice::Reading between(const ThreadChoice::Reading& before, const ThreadChoice::Reading& after) {
    ThreadChoice::Reading time;
    ThreadChoice::add(time, before, after);
    return time;
}

} // namespace

TEST(ThreadChoice, ReadsEachCoreOfTheKernelsCounts) {
    const auto reading = stat("cpu  900 10 300 5000 40 0 7 3 0 0\n"
                              "cpu0 450 5 150 2500 20 0 4 1 0 0\n"
                              "cpu10 450 5 150 2500 20 0 3 2 0 0\n"
                              "intr 12345 0 0\n"
                              "cpufreq 1\n"
                              "procs_running 3\n");
    ASSERT_EQ(reading.size(), 2U);
    // user, nice, system, irq, softirq and steal are busy; idle and waiting for a disk are idle.
    EXPECT_EQ(reading.at(0).busy, 450U + 5 + 150 + 4 + 1);
    EXPECT_EQ(reading.at(0).idle, 2520U);
    EXPECT_EQ(reading.at(10).busy, 450U + 5 + 150 + 3 + 2);
    EXPECT_FALSE(reading.contains(1));
}

TEST(ThreadChoice, CountsTheIdleCoresThatItMayRunOnOverTheWhilesItWaited) {
    const auto before = stat("cpu0 1000 0 0 1000 0 0 0 0\n"
                             "cpu1 1000 0 0 1000 0 0 0 0\n"
                             "cpu2 1000 0 0 1000 0 0 0 0\n"
                             "cpu3 1000 0 0 1000 0 0 0 0\n");
    // Over 50 ticks: core 0 idle all along, core 1 busy all along, core 2 half and half, core 3 busy.
    const auto after = stat("cpu0 1000 0 0 1050 0 0 0 0\n"
                            "cpu1 1050 0 0 1000 0 0 0 0\n"
                            "cpu2 1025 0 0 1025 0 0 0 0\n"
                            "cpu3 1040 0 0 1010 0 0 0 0\n");
    const struct {
        std::vector<int> cores;
        double idle;
    } cases[] = {
        {{0}, 1.0},          {{1}, 0.0},    {{0, 2}, 1.5},
        {{0, 1, 2, 3}, 1.7}, {{0, 7}, 1.0}, // a core that the kernel does not list is left out
    };
    for (const auto& each : cases) {
        const auto idle = ThreadChoice::idleCores(between(before, after), each.cores);
        ASSERT_TRUE(idle);
        EXPECT_NEAR(*idle, each.idle, 1e-9) << each.cores.size() << " cores";
    }

    // Two waits add up, and the program's own work between them, which kept core 1 busy, is left out.
    auto waited = between(stat("cpu0 0 0 0 0\ncpu1 0 0 0 0\n"), stat("cpu0 0 0 0 30\ncpu1 30 0 0 0\n"));
    ThreadChoice::add(waited, stat("cpu0 0 0 0 30\ncpu1 90 0 0 0\n"), stat("cpu0 0 0 0 60\ncpu1 120 0 0 0\n"));
    EXPECT_NEAR(ThreadChoice::idleCores(waited, {0, 1}).value(), 1.0, 1e-9);
}

TEST(ThreadChoice, TellsNothingFromTooShortAWhileOrCountsThatWentBack) {
    const auto before = stat("cpu0 1000 0 0 1000 0 0 0 0\ncpu1 1000 0 0 1000 0 0 0 0\n");
    // 5 ticks a core: a twentieth of a second, too little to tell a neighbour from a moment's work.
    EXPECT_FALSE(ThreadChoice::idleCores(
        between(before, stat("cpu0 1000 0 0 1005 0 0 0 0\ncpu1 1005 0 0 1000 0 0 0 0\n")), {0, 1}));
    // A core taken away and brought back starts counting again.
    EXPECT_FALSE(
        ThreadChoice::idleCores(between(before, stat("cpu0 10 0 0 200 0 0 0 0\ncpu1 5 0 0 100 0 0 0 0\n")), {0, 1}));
    EXPECT_FALSE(ThreadChoice::idleCores(between(before, stat("")), {0, 1}));
}

TEST(ThreadChoice, JudgesALongWaitByItsLastSecondAndAShortOneWhole) {
    using namespace std::chrono_literals;
    const ThreadChoice::Wait::Time start;
    // Each reading is told apart by its idle count, the milliseconds at which it was taken.
    const auto note = [&](ThreadChoice::Wait& wait, int milliseconds) {
        wait.note({stat("cpu0 0 0 0 " + std::to_string(milliseconds) + "\n")}, start + 1ms * milliseconds, 1s);
    };
    const auto since = [](const ThreadChoice::Wait& wait) {
        return wait.since() ? int(wait.since()->cores.at(0).idle) : -1;
    };
    ThreadChoice::Wait wait;
    note(wait, 500);
    EXPECT_EQ(since(wait), -1) << "no start, nothing to judge from";

    wait.begin({stat("cpu0 0 0 0 0\n")}, start);
    note(wait, 500);
    note(wait, 1000);
    EXPECT_EQ(since(wait), 0) << "a short wait, from its start";
    for (int milliseconds = 1500; milliseconds <= 60'000; milliseconds += 500)
        note(wait, milliseconds);
    EXPECT_EQ(since(wait), 59'000) << "a long one, from a second before its last reading";

    // The program's own work, and what was noted while it ran, are left out.
    wait.begin({stat("cpu0 0 0 0 61000\n")}, start + 61s);
    EXPECT_EQ(since(wait), 61'000);
}

TEST(ThreadChoice, CountsTheProgramsOwnWorkAsIdle) {
    // Core 0 busy for 100 ticks, core 1 for 50, of 100 each; the program's own ticks meanwhile, from and to.
    const auto before = stat("cpu0 1000 0 0 1000\ncpu1 1000 0 0 1000\n");
    const auto after = stat("cpu0 1100 0 0 1000\ncpu1 1050 0 0 1050\n");
    const struct {
        std::uint64_t from, to;
        double idle;
    } cases[] = {
        {500, 500, 0.5},  // all of it another program's
        {500, 575, 1.25}, // half of it the program's own: taken from each core in proportion
        {500, 650, 2.0},  // all of it the program's own
        {500, 900, 2.0},  // more than the cores ran: none of it another's
        {900, 500, 0.5},  // the program's count went back: it tells nothing
    };
    for (const auto& each : cases) {
        ThreadChoice::Reading time;
        ThreadChoice::addOthers(time, {before, each.from}, {after, each.to});
        EXPECT_NEAR(ThreadChoice::idleCores(time, {0, 1}).value(), each.idle, 1e-9) << each.to - each.from;
    }
    EXPECT_GT(ThreadChoice::ownTime().value(), 0U) << "this test's own time so far";
}

TEST(ThreadChoice, TakesVelmorasWorkAndItsRecognizersForItsOwn) {
    using namespace std::string_literals;
    EXPECT_TRUE(
        ThreadChoice::isRecognizer("/e/ld-linux-x86-64.so.2\0--library-path\0/e\0/m/velmora-whisper\0a.bin\0"s));
    EXPECT_TRUE(ThreadChoice::isRecognizer("velmora-whisper\0"s));
    EXPECT_FALSE(ThreadChoice::isRecognizer("/e/llama-server\0--model\0/m/velmora-whisper.gguf\0"s));
    EXPECT_FALSE(ThreadChoice::isRecognizer("/b/velmora-whisper-floor\0"s));

    // Two busy children of this test, as the recognizer and the local brain are Velmora's: only the first counts.
    const auto spin = [](const char* name) {
        const pid_t child = fork();
        if (child == 0) {
            execl("/bin/sh", name, "-c", "while :; do :; done", nullptr);
            _exit(127);
        }
        return child;
    };
    const pid_t recognizer = spin("velmora-whisper");
    const pid_t brain = spin("llama-server");
    const auto ticks = [](pid_t pid) { return ThreadChoice::processTime(std::to_string(pid)).value_or(0); };
    for (int wait = 0; wait < 500 && (ticks(recognizer) < 5 || ticks(brain) < 5); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Stopped, their times hold still.
    kill(recognizer, SIGSTOP);
    kill(brain, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_GE(ticks(recognizer), 5U);
    EXPECT_EQ(ThreadChoice::recognizersTime(getpid()), ticks(recognizer));
    // Here this test stands for Velmora as well as for the voice, so its own time counts twice.
    const std::uint64_t own = ThreadChoice::ownTime().value();
    const std::uint64_t counted = ThreadChoice::snapshot(getpid()).value().own;
    EXPECT_GE(counted, 2 * own + ticks(recognizer));
    EXPECT_LT(counted, 2 * own + ticks(recognizer) + ticks(brain));
    for (const pid_t child : {recognizer, brain}) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    EXPECT_EQ(ThreadChoice::recognizersTime(getpid()), 0U) << "once it has gone";
}

TEST(ThreadChoice, GivesASentenceOnlyTheThreadsThatIdleCoresCanRun) {
    const struct {
        double idle;
        std::vector<int> counts;
        int threads;
    } cases[] = {
        {2.0, {1, 2}, 2}, // quiet
        {1.7, {1, 2}, 2}, // Velmora drawing the bar meanwhile
        {1.0, {1, 2}, 1}, // a neighbour on one of the two cores
        {0.0, {1, 2}, 1}, // beside stress-ng on both
        {4.0, {1, 4}, 4}, // quiet on four
        {3.6, {1, 4}, 4}, //
        {2.0, {1, 4}, 1}, // half of the four taken: a thread on a shared core would hold up every step
        {0.1, {1, 4}, 1}, //
        {3.0, {1}, 1},    // one core
        {2.0, {1, 2, 4}, 2},
    };
    for (const auto& each : cases)
        EXPECT_EQ(ThreadChoice::choose(each.idle, each.counts), each.threads) << each.idle << " idle cores";
}
