/*
 * Runs a child process to its end under a deadline, a stop token and an output limit. `run` hands
 * the request to `runBlocking` through `Async::run`. The child gets the environment from
 * `childEnvironment` with the request's variables on top, and its own process group, which lets a
 * time-out or stop reach its descendants too. The withheld list is shared without a lock, so it
 * must be set before any child starts.
 */
#include "Support/Process.h"

#include "Support/Async.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <unistd.h>

#include <csignal>

namespace {

constexpr int pollMilliseconds = 20;

QStringList& withheld() {
    static QStringList variables;
    return variables;
}

void endProcessGroup(QProcess& process, std::chrono::milliseconds grace) {
    const auto group = static_cast<pid_t>(process.processId());
    // The id is 0 when nothing runs, and `kill` with 0 would signal our own group.
    if (group <= 0)
        return;
    kill(-group, SIGTERM);
    process.waitForFinished(static_cast<int>(grace.count()));
    // Sent even if the child left within the grace period, because its descendants may still be in
    // the group.
    kill(-group, SIGKILL);
    process.waitForFinished();
}

} // namespace

QCoro::Task<Result<ProcessOutput>> Process::run(ProcessRequest request, std::stop_token stop) {
    return Async::run([request = std::move(request), stop] { return runBlocking(request, stop); });
}

Result<ProcessOutput> Process::runBlocking(const ProcessRequest& request, std::stop_token stop) {
    if (stop.stop_requested())
        return fail(Failure::cancelled());

    auto environment = childEnvironment();
    for (const auto& [name, value] : request.environment.asKeyValueRange())
        environment.insert(name, value);

    ProcessOutput result;
    QProcess process;
    const auto keep = [&request](QByteArray& kept, const QByteArray& bytes) {
        // With a limit of 10 and 8 bytes kept, a chunk of 5 adds 2. Reading goes on past the
        // limit, so the child never blocks on a full pipe.
        kept += bytes.left(request.maxOutputBytes - kept.size());
    };
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [&] { keep(result.output, process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError,
                     [&] { keep(result.errors, process.readAllStandardError()); });
    process.setProcessEnvironment(environment);
    // Runs in the child before the program does. The new group takes the child's pid as its id,
    // which `endProcessGroup` relies on.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start(request.program, request.arguments);
    if (!process.waitForStarted())
        return fail(Failure::unavailable(request.program + " could not be started."));
    process.write(request.input);
    process.closeWriteChannel();

    const QDeadlineTimer deadline(request.timeout);
    // False can mean that the poll ran out or that the process had already ended, hence the check
    // of the state. Waiting also moves the piped data, as no event loop is needed here.
    while (!process.waitForFinished(pollMilliseconds) && process.state() != QProcess::NotRunning) {
        if (!stop.stop_requested() && !deadline.hasExpired())
            continue;
        endProcessGroup(process, request.grace);
        return fail(stop.stop_requested() ? Failure::cancelled()
                                          : Failure::timedOut(request.program + " did not finish in time."));
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return fail(request.program + " crashed.");
    result.exitCode = process.exitCode();
    return result;
}

void Process::withholdFromChildren(QStringList variables) {
    withheld() = std::move(variables);
}

const QStringList& Process::withheldVariables() {
    return withheld();
}

QProcessEnvironment Process::childEnvironment() {
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : withheld())
        environment.remove(name);
    return environment;
}
