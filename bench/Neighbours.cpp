/*
 * Puts a chosen load on the cores for as long as a `Busy` object lives, and words that load and
 * the cores for a report. The constructor starts each program as the leader of a session of its
 * own, then lets it settle before returning, so that what is measured next meets the load at work.
 * The destructor relies on those sessions to end a program together with what it started. A failed
 * start shows as an empty list, which `isRunning` reads.
 */
#include "Neighbours.h"

#include "TestSupport/Testing.h"

#include <QFile>
#include <QProcess>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

namespace Neighbours {

// Joins neighbouring allowed cores into ranges: cores 0, 1, 2 and 5 give "0-2,5".
QString cores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    QStringList ranges;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        int last = cpu;
        while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &allowed))
            ++last;
        ranges.append(last == cpu ? QString::number(cpu) : QString("%1-%2").arg(cpu).arg(last));
        // The loop's own step then goes on just after the range.
        cpu = last;
    }
    return ranges.join(',');
}

// At least 1, also when the mask cannot be read, as the count becomes stress-ng's number of
// workers.
int coreCount() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? std::max(1, CPU_COUNT(&allowed)) : 1;
}

QString describe(Kind kind) {
    switch (kind) {
    case Kind::none: return "alone";
    case Kind::stress: return QString("beside stress-ng --cpu %1").arg(coreCount());
    case Kind::fourPrograms: return "beside four busy programs, each in its own session";
    case Kind::compile: return "beside a two-job compile";
    }
    return {};
}

namespace {

/// A file that takes the compiler a second or two, much of it in the standard library's templates.
constexpr const char* compiledSource = R"(#include <algorithm>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

int main(int count, char** words) {
    std::map<std::string, std::vector<std::string>> found;
    const std::regex pattern(R"re((\w+)@(\w+)\.(com|org))re");
    for (int index = 1; index < count; ++index) {
        const std::string word = words[index];
        for (std::sregex_iterator match(word.begin(), word.end(), pattern), end; match != end; ++match)
            found[word].push_back(match->str());
    }
    std::cout << std::count_if(found.begin(), found.end(), [](const auto& entry) { return entry.second.size() > 1; });
}
)";

} // namespace

Busy::Busy(Kind kind) {
    if (kind == Kind::compile) {
        // The two jobs write busy.cpp.1.o and busy.cpp.2.o beside it, so neither overwrites the
        // other's output.
        const QString source = m_sources.filePath("busy.cpp");
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly) || file.write(compiledSource) < 0)
            return;
        // Flushes the source to disk before a compiler reads it.
        file.close();
        auto process = std::make_shared<QProcess>();
        // Runs in the child before the program does; from then on the program's process ID is its
        // group's ID too, which the destructor needs.
        process->setChildProcessModifier([] { setsid(); });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // As make -j2 runs it: each job a compiler of its own, started again as soon as the last one ends.
        process->start("sh",
                       {"-c", R"(for job in 1 2; do (while c++ -O2 -c "$1" -o "$1.$job.o"; do :; done) & done; wait)",
                        "sh", source});
        if (!process->waitForStarted())
            return;
        m_programs.append(std::move(process));
        runEventLoop(2s); // both compilers under way
        return;
    }
    // On 2 cores, `stress` is one program with 2 workers, and `fourPrograms` is four with 1 worker
    // each.
    const int programs = kind == Kind::none ? 0 : kind == Kind::stress ? 1 : 4;
    const int workers = kind == Kind::stress ? coreCount() : 1;
    for (int index = 0; index < programs; ++index) {
        auto process = std::make_shared<QProcess>();
        process->setChildProcessModifier([] { setsid(); });
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // The load ends by itself after 900 seconds, so a measurement has to fit in that time.
        process->start("stress-ng", {"--cpu", QString::number(workers), "--timeout", "900"});
        if (!process->waitForStarted())
            return;
        m_programs.append(std::move(process));
    }
    runEventLoop(1s); // its workers at full pace
}

// The programs are ended here, before `m_sources` goes and takes the folder that the compilers
// write to. The negative ID signals the whole group, so the shell's compilers get the signal too.
Busy::~Busy() {
    for (const auto& process : m_programs) {
        ::kill(-pid_t(process->processId()), SIGTERM);
        if (!process->waitForFinished(5000))
            ::kill(-pid_t(process->processId()), SIGKILL);
        process->waitForFinished(1000);
    }
}

// Tells whether a program was started. It is false for `Kind::none` as well, so a caller has to
// look at the kind first.
bool Busy::isRunning() const {
    return !m_programs.isEmpty();
}

} // namespace Neighbours
