/*
 * Runs an engine as a child process and talks to it over a socket pair. start() launches it,
 * awaitReady() waits for the line that says its model is loaded, and a Channel then exchanges
 * lines and blocks of bytes with it. m_socket is the sign that an engine runs: it is set once the
 * launch has succeeded and is -1 after killLocked(). Received bytes gather in m_pending, which
 * belongs to the process, so what one read leaves over is there for the next. m_mutex guards this
 * state.
 */
#include "Platform/Engines/EngineProcess.h"

#include "Platform/Engines/Engines.h"
#include "Platform/Folders/Folders.h"
#include "Support/Files.h"
#include "Support/Process.h"

#include <QDir>
#include <QFileInfo>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// How long a wait on the socket lasts before the stop request is looked at again.
constexpr auto pollStep = 50ms;

} // namespace

// Gives nothing when the program cannot be found.
std::optional<EngineSetup> EngineSetup::locate(const QString& name, const QString& library, const QString& model,
                                               const QString& logName) {
    const auto program = Engines::ownProgram(name, library);
    if (!program)
        return std::nullopt;
    return EngineSetup{.executable = program->executable,
                       .arguments = program->leadingArguments,
                       .model = model,
                       .log = Folders::logs() + '/' + logName};
}

EngineProcess::EngineProcess(EngineSetup setup, QStringList options)
    : m_setup(std::move(setup)), m_arguments(m_setup.arguments + QStringList{"--model", m_setup.model} + options) {}

EngineProcess::~EngineProcess() {
    const std::lock_guard lock(m_mutex);
    killLocked();
}

void EngineProcess::start() {
    // Busy means that it runs; the main thread must not wait for an answer.
    const std::unique_lock lock(m_mutex, std::try_to_lock);
    // An engine that already runs is left alone.
    if (!lock || m_socket >= 0)
        return;
    // One killed a moment ago may not be reaped yet; started over it, QProcess would start nothing and say that it
    // runs, and the new socket would have no one at its other end.
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(5000)) {
        m_failure = "The engine could not be started: the one before it has not ended yet.";
        return;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        // Failures are only noted here; awaitReady() reports them to whoever wants to use the
        // engine.
        m_failure = "The engine could not be started.";
        return;
    }
    m_process->setProgram(m_setup.executable);
    m_process->setArguments(m_arguments);
    m_process->setProcessEnvironment(Engines::environment());
    // The child modifier below runs after these redirections and puts the socket in place of
    // standard input and output. Only standard error keeps what is set here.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    if (!m_setup.log.isEmpty() && Files::makePrivateFolder(QFileInfo(m_setup.log).path()))
        m_process->setStandardErrorFile(m_setup.log, QIODevice::Append);
    else
        m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->setChildProcessModifier([child = ends[1], parent = getpid()] {
        // A session of its own: the kernel's automatic grouping shares the processor between sessions first, so a
        // neighbour that keeps every core busy takes the engine's share and no more, and the engine's threads, which
        // wait for each other at every step, are not also shared with Velmora's own.
        setsid();
        // The kernel kills the engine when its parent goes, so none is left behind with a model in
        // memory.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the line above took effect, that signal would never come; a
        // changed parent process shows it.
        if (getppid() != parent)
            _exit(1);
        umask(077); // What it writes is the user's alone.
        // The duplicates survive the start of the program, while the close-on-exec originals do
        // not.
        dup2(child, STDIN_FILENO);
        dup2(child, STDOUT_FILENO);
    });
    m_process->start();
    if (!m_setup.log.isEmpty())
        Files::closeToOthers(m_setup.log); // Opened before the child's own rights applied.
    const bool started = m_process->waitForStarted(5000);
    // The child has its own copies. Kept open here, this end would stop recv() from ever reporting
    // that the engine has ended.
    close(ends[1]);
    if (!started) {
        close(ends[0]);
        m_failure = "The engine could not be started: " + m_process->errorString();
        return;
    }
    m_socket = ends[0];
    m_pid = m_process->processId();
    // A new engine has its model still to load, and bytes from the one before it must not be read
    // as its answer.
    m_isReady = false;
    m_pending.clear();
    m_failure.clear();
}

void EngineProcess::end() {
    {
        // The lock is released before the wait below, so that other threads are not held up while
        // the process is reaped.
        const std::lock_guard lock(m_mutex);
        killLocked();
    }
    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(1000); // killed, so only to be reaped
}

std::optional<QString> EngineProcess::loadFailure() const {
    const std::lock_guard lock(m_mutex);
    return m_loadFailure;
}

std::optional<qint64> EngineProcess::processID() const {
    const std::lock_guard lock(m_mutex);
    return m_socket >= 0 ? std::optional(m_pid) : std::nullopt;
}

// The caller holds m_mutex. Without an engine it does nothing, so calling it twice is harmless;
// the process itself is reaped later through m_process.
void EngineProcess::killLocked() {
    if (m_socket < 0)
        return;
    kill(pid_t(m_pid), SIGKILL);
    close(m_socket);
    m_socket = -1;
    m_isReady = false;
    m_pending.clear();
}

// Uses up the first line the engine sends, once for each start. Later calls return at once through
// m_isReady.
Result<> EngineProcess::awaitReady(Channel& channel) {
    if (m_socket < 0)
        return fail(Failure::unavailable(m_failure.isEmpty() ? "The engine is not running." : m_failure));
    if (m_isReady)
        return {};
    const auto line = channel.readLine(Clock::now() + m_setup.loadTimeout);
    // Only an engine that ended counts as a failure to load; a wait that was cancelled or timed
    // out says nothing about the model.
    if (!line && line.error().kind == Failure::Kind::failed)
        m_loadFailure = "The engine ended while it loaded its model.";
    if (!line)
        return fail(line.error());
    if (!line->startsWith("ready")) {
        // The text after the six characters of "error " is the reason: "error no memory" gives "no
        // memory".
        m_loadFailure = line->startsWith("error ") ? QString::fromUtf8(line->mid(6))
                                                   : QString("The engine could not load its model.");
        return fail(Failure::unavailable(*m_loadFailure));
    }
    m_isReady = true;
    // A model that loads clears the failure of an earlier attempt.
    m_loadFailure.reset();
    return {};
}

// Waits for at least one byte and appends what came to m_pending. Every failure leaves m_isBroken
// set, since the rest of an answer may still be on its way.
Result<> EngineProcess::Channel::fill(Clock::time_point deadline) {
    m_isBroken = true; // unless the bytes come
    while (true) {
        if (m_stop.stop_requested())
            return fail(Failure::cancelled());
        if (Clock::now() >= deadline)
            return fail(Failure::timedOut("The engine stopped answering."));
        pollfd ready{.fd = m_process.m_socket, .events = POLLIN};
        // Nothing yet, so the stop request and the deadline are checked again.
        if (poll(&ready, 1, int(pollStep.count())) <= 0)
            continue;
        char buffer[65536];
        const ssize_t got = recv(m_process.m_socket, buffer, sizeof buffer, 0);
        // Zero means that the engine closed its end, a negative number that the read failed.
        if (got <= 0)
            return fail("The engine ended unexpectedly.");
        m_process.m_pending.append(buffer, got);
        m_isBroken = false;
        return {};
    }
}

// Returns the line without its line break. From "ready\nab" it takes "ready" and leaves "ab" for
// the next read.
Result<QByteArray> EngineProcess::Channel::readLine(Clock::time_point deadline) {
    QByteArray& pending = m_process.m_pending;
    while (!pending.contains('\n')) {
        if (const auto filled = fill(deadline); !filled)
            return fail(filled.error());
    }
    const qsizetype end = pending.indexOf('\n');
    QByteArray line = pending.left(end);
    pending.remove(0, end + 1);
    return line;
}

Result<QByteArray> EngineProcess::Channel::read(qsizetype bytes, Clock::time_point deadline) {
    QByteArray& pending = m_process.m_pending;
    // Bytes that arrived together with an earlier line count too, so this may return without
    // touching the socket.
    while (pending.size() < bytes) {
        if (const auto filled = fill(deadline); !filled)
            return fail(filled.error());
    }
    QByteArray data = pending.left(bytes);
    pending.remove(0, bytes);
    return data;
}

Result<> EngineProcess::Channel::write(QByteArrayView data) {
    while (!data.isEmpty()) {
        m_isBroken = true; // unless it is all sent
        if (m_stop.stop_requested())
            return fail(Failure::cancelled());
        pollfd ready{.fd = m_process.m_socket, .events = POLLOUT};
        if (poll(&ready, 1, int(pollStep.count())) <= 0)
            continue;
        // MSG_NOSIGNAL makes a dead engine an error here instead of a SIGPIPE that would end this
        // process.
        const ssize_t sent = send(m_process.m_socket, data.data(), size_t(data.size()), MSG_NOSIGNAL);
        if (sent < 0)
            return fail("The engine ended unexpectedly.");
        // A send may take only part of the data. The loop goes on with the rest and marks the
        // channel broken again until that is sent too.
        data = data.sliced(sent);
        m_isBroken = false;
    }
    return {};
}
