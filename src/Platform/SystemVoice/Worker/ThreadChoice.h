#pragma once

// How many threads the voice program gives a sentence: as many as the cores it may run on that other programs left
// idle in the last while that it waited. Plain C++, without Qt or the engine, so that a test reads the rule from a
// table of core loads.

#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <istream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ThreadChoice {

/// A core's time, in the kernel's clock ticks: running anything, and idle (waiting for a disk counts as idle).
struct CoreTime {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;
};

/// Each core's time by its number: so far, from the "cpuN" lines of `/proc/stat`, or over a while.
using Reading = std::map<int, CoreTime>;

inline Reading parse(std::istream& stat) {
    Reading reading;
    std::string line;
    while (std::getline(stat, line)) {
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9')
            continue;
        std::istringstream fields(line.substr(3));
        int core = 0;
        // user nice system idle iowait irq softirq steal; guest time is counted in user already.
        std::uint64_t values[8] = {};
        if (!(fields >> core))
            continue;
        int count = 0;
        while (count < 8 && fields >> values[count])
            ++count;
        if (count < 4)
            continue;
        reading[core] = {.busy = values[0] + values[1] + values[2] + values[5] + values[6] + values[7],
                         .idle = values[3] + values[4]};
    }
    return reading;
}

/// The kernel's reading now, or nothing where `/proc/stat` cannot be read.
inline std::optional<Reading> read() {
    std::ifstream stat("/proc/stat");
    if (!stat)
        return std::nullopt;
    Reading reading = parse(stat);
    if (reading.empty())
        return std::nullopt;
    return reading;
}

/// A program's processor time so far, in the kernel's clock ticks, of all its threads together: "self" for this one's.
inline std::optional<std::uint64_t> processTime(const std::string& process) {
    std::ifstream file("/proc/" + process + "/stat");
    std::string stat;
    if (!std::getline(file, stat) || stat.rfind(')') == std::string::npos)
        return std::nullopt;
    // The fields after the name in parentheses, from the state on: utime and stime are the 12th and 13th.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int skipped = 0; skipped < 11 && fields >> field; ++skipped) {
    }
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    if (!(fields >> user >> system))
        return std::nullopt;
    return user + system;
}

/// This program's own processor time so far.
inline std::optional<std::uint64_t> ownTime() {
    return processTime("self");
}

/// Whether a command line, its arguments each ended by a NUL as `/proc` gives it, runs Velmora's recognizer program,
/// as it is or through the engine folder's loader.
inline bool isRecognizer(const std::string& commandLine) {
    std::istringstream arguments(commandLine);
    std::string argument;
    while (std::getline(arguments, argument, '\0')) {
        if (argument == "velmora-whisper" || argument.ends_with("/velmora-whisper"))
            return true;
    }
    return false;
}

/// The processor time so far of the recognizer programs that `parent` runs: Velmora's own, beside this program. Its
/// work on an utterance has ended before the reply to it is spoken, so it keeps no core from a sentence.
inline std::uint64_t recognizersTime(int parent) {
    std::uint64_t total = 0;
    const std::string tasks = "/proc/" + std::to_string(parent) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (!folder)
        return 0;
    // Each thread lists the children that it started.
    while (const dirent* task = readdir(folder)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream children(tasks + '/' + task->d_name + "/children");
        std::string child;
        while (children >> child) {
            std::ifstream file("/proc/" + child + "/cmdline");
            const std::string commandLine{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            if (isRecognizer(commandLine))
                total += processTime(child).value_or(0);
        }
    }
    closedir(folder);
    return total;
}

/// The cores' times and the time of the work that is not a neighbour's, read together.
struct Snapshot {
    Reading cores;
    /// This program's, Velmora's, which runs it, and its recognizer's: what Velmora did before a reply, listening
    /// and hearing, is over when the reply is spoken, and what it does meanwhile is allowed for (`choose`).
    std::uint64_t own = 0;
};

/// Both readings now, or nothing where either cannot be read. `parent` is Velmora.
inline std::optional<Snapshot> snapshot(int parent = getppid()) {
    auto cores = read();
    const auto own = ownTime();
    if (!cores || !own)
        return std::nullopt;
    const std::uint64_t velmora = processTime(std::to_string(parent)).value_or(0);
    return Snapshot{.cores = std::move(*cores), .own = *own + velmora + recognizersTime(parent)};
}

/// Adds to `total` each core's time from `before` to `after`. A core whose counts went back (taken away and brought
/// back) adds nothing.
inline void add(Reading& total, const Reading& before, const Reading& after) {
    for (const auto& [core, now] : after) {
        const auto then = before.find(core);
        if (then == before.end() || now.busy < then->second.busy || now.idle < then->second.idle)
            continue;
        total[core].busy += now.busy - then->second.busy;
        total[core].idle += now.idle - then->second.idle;
    }
}

/// Adds to `total` each core's time from `before` to `after`, with this program's own work in it counted as idle: only
/// other programs keep the cores from a sentence's threads. Which cores the program's work ran on is not known, so it
/// is taken from each busy core in proportion.
inline void addOthers(Reading& total, const Snapshot& before, const Snapshot& after) {
    Reading time;
    add(time, before.cores, after.cores);
    std::uint64_t busy = 0;
    for (const auto& [core, each] : time)
        busy += each.busy;
    const std::uint64_t own = after.own >= before.own ? std::min(after.own - before.own, busy) : 0;
    for (auto& [core, each] : time) {
        const std::uint64_t mine = busy == 0 ? 0 : own * each.busy / busy;
        total[core].busy += each.busy - mine;
        total[core].idle += each.idle + mine;
    }
}

/// The readings taken while the program waits, of which it keeps only what judges the last while: a neighbour that
/// started a moment before a sentence counts in full, one that ended long before it not at all.
class Wait {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// The wait starts: what came before was the program's own work, and is left out.
    void begin(Snapshot reading, Time at) {
        m_readings.clear();
        m_readings.push_back({at, std::move(reading)});
    }

    /// A reading taken while it waits. The newest of those at least `span` old is kept, with all that came after it.
    void note(Snapshot reading, Time at, std::chrono::steady_clock::duration span) {
        if (m_readings.empty())
            return; // no start: nothing to judge from
        m_readings.push_back({at, std::move(reading)});
        while (m_readings.size() > 1 && m_readings[1].first <= at - span)
            m_readings.pop_front();
    }

    /// What the time since is counted from: the start of a short wait, or a reading about `span` before the last.
    std::optional<Snapshot> since() const {
        return m_readings.empty() ? std::nullopt : std::optional(m_readings.front().second);
    }

private:
    std::deque<std::pair<Time, Snapshot>> m_readings;
};

/// The cores that this process may run on.
inline std::vector<int> allowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    std::vector<int> cores;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int core = 0; core < CPU_SETSIZE; ++core) {
            if (CPU_ISSET(core, &allowed))
                cores.push_back(core);
        }
    }
    if (cores.empty()) {
        for (int core = 0; core < static_cast<int>(std::max(1U, std::thread::hardware_concurrency())); ++core)
            cores.push_back(core);
    }
    return cores;
}

/// The least time, in ticks a core, from which to tell how busy the cores are: the kernel counts in hundredths of a
/// second.
constexpr std::uint64_t fewestTicks = 10;

/// How many of `cores` stood idle over the while that `time` adds up, on average: 1.5 when one was idle all along and
/// another half the time. Nothing when too little time passed to tell.
inline std::optional<double> idleCores(const Reading& time, const std::vector<int>& cores) {
    double idle = 0;
    std::uint64_t ticks = 0;
    int counted = 0;
    for (const int core : cores) {
        const auto found = time.find(core);
        if (found == time.end())
            continue;
        const std::uint64_t all = found->second.busy + found->second.idle;
        ticks += all;
        ++counted;
        if (all > 0)
            idle += static_cast<double>(found->second.idle) / static_cast<double>(all);
    }
    if (counted == 0 || ticks < fewestTicks * static_cast<std::uint64_t>(counted))
        return std::nullopt;
    return idle;
}

/// Of the `counts` that the program keeps ready (one thread first), the most that the idle cores can run each at full
/// pace. The runtime's threads wait for each other at every step, so one thread on a core that a neighbour shares makes
/// the whole sentence wait for it; a little of a core goes to Velmora itself while it speaks, and is not held against
/// the count.
inline int choose(double idle, const std::vector<int>& counts) {
    int chosen = counts.empty() ? 1 : counts.front();
    for (const int count : counts) {
        if (static_cast<double>(count) <= idle + 0.5)
            chosen = std::max(chosen, count);
    }
    return chosen;
}

} // namespace ThreadChoice
