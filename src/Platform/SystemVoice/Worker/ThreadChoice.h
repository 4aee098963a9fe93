#pragma once

// How many threads the voice program gives a sentence: as many as the cores it may run on that stood idle since its
// last sentence. Plain C++, without Qt or the engine, so that a test reads the rule from a table of core loads.

#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <istream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ThreadChoice {

/// A core's time so far, in the kernel's clock ticks: running anything, and idle (waiting for a disk counts as idle).
struct CoreTime {
    std::uint64_t busy = 0;
    std::uint64_t idle = 0;
};

/// Each core's time, by its number, from the "cpuN" lines of `/proc/stat`, and the ticks that this process itself ran.
struct Reading {
    std::map<int, CoreTime> cores;
    std::uint64_t own = 0;
};

inline Reading parse(std::istream& stat, std::uint64_t own = 0) {
    Reading reading{.own = own};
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
        reading.cores[core] = {.busy = values[0] + values[1] + values[2] + values[5] + values[6] + values[7],
                               .idle = values[3] + values[4]};
    }
    return reading;
}

/// The kernel's reading now, or nothing where `/proc/stat` cannot be read.
inline std::optional<Reading> read() {
    std::ifstream stat("/proc/stat");
    timespec own{};
    if (!stat || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0)
        return std::nullopt;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    const auto ownTicks =
        static_cast<std::uint64_t>((static_cast<double>(own.tv_sec) + static_cast<double>(own.tv_nsec) / 1e9) *
                                   static_cast<double>(ticksPerSecond));
    Reading reading = parse(stat, ownTicks);
    if (reading.cores.empty())
        return std::nullopt;
    return reading;
}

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

/// The least time between two readings, in ticks a core, from which to tell how busy the cores are: the kernel counts
/// in hundredths of a second.
constexpr std::uint64_t fewestTicks = 10;

/// How many of `cores` other programs left idle between the readings, on average: 1.5 when one core was idle all along
/// and another half the time. This process's own work counts as idle, since it runs on those cores. Nothing when too
/// little time passed to tell.
inline std::optional<double> idleCores(const Reading& before, const Reading& after, const std::vector<int>& cores) {
    std::uint64_t busy = 0;
    std::uint64_t ticks = 0;
    int counted = 0;
    for (const int core : cores) {
        const auto then = before.cores.find(core);
        const auto now = after.cores.find(core);
        if (then == before.cores.end() || now == after.cores.end() || now->second.busy < then->second.busy ||
            now->second.idle < then->second.idle)
            continue;
        busy += now->second.busy - then->second.busy;
        ticks += now->second.busy - then->second.busy + now->second.idle - then->second.idle;
        ++counted;
    }
    if (counted == 0 || ticks < fewestTicks * static_cast<std::uint64_t>(counted))
        return std::nullopt;
    const std::uint64_t own = after.own > before.own ? after.own - before.own : 0;
    const std::uint64_t others = busy > own ? busy - own : 0;
    const double perCore = static_cast<double>(ticks) / counted;
    return counted - static_cast<double>(others) / perCore;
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
