#include "Platform/Recognizer/WhisperEngine.h"

#include "Platform/Engines/Engines.h"
#include "Platform/Folders/Folders.h"
#include "Support/Process.h"

#include <QDir>
#include <QFileInfo>

#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto pollStep = 50ms;
constexpr double sampleRate = 16'000;

/// Time out on a silent engine, not on a long utterance: it may take a while over five minutes of speech.
Clock::duration answerTimeout(const Samples& audio) {
    const auto seconds = std::chrono::duration<double>(double(audio.size()) / sampleRate);
    return 30s + std::chrono::duration_cast<Clock::duration>(seconds * 2);
}

} // namespace

WhisperEngine::WhisperEngine(Setup setup) : m_setup(std::move(setup)) {}

std::optional<WhisperEngine::Setup> WhisperEngine::locate(const QString& model) {
    const auto program = Engines::ownProgram("velmora-whisper", "libwhisper.so.1");
    if (!program)
        return std::nullopt;
    return Setup{.executable = program->executable,
                 .arguments = program->leadingArguments,
                 .model = model,
                 .log = Folders::logs() + "/ears.log"};
}

WhisperEngine::~WhisperEngine() {
    end();
}

void WhisperEngine::start() {
    // Busy means hearing, so it runs; the main thread must not wait for an utterance.
    const std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock || m_socket >= 0)
        return;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        m_failure = "The recognizer could not be started.";
        return;
    }
    if (!m_setup.log.isEmpty())
        QDir().mkpath(QFileInfo(m_setup.log).path());
    m_process.setProgram(m_setup.executable);
    m_process.setArguments(m_setup.arguments + QStringList{"--model", m_setup.model});
    m_process.setProcessEnvironment(Process::childEnvironment());
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setStandardOutputFile(QProcess::nullDevice());
    if (!m_setup.log.isEmpty())
        m_process.setStandardErrorFile(m_setup.log, QIODevice::Append);
    else
        m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([child = ends[1], parent = getpid()] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
        dup2(child, STDIN_FILENO);
        dup2(child, STDOUT_FILENO);
    });
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(1000); // killed a moment ago, and not yet reaped
    m_process.start();
    const bool started = m_process.waitForStarted(5000);
    close(ends[1]);
    if (!started) {
        close(ends[0]);
        m_failure = "The recognizer could not be started: " + m_process.errorString();
        return;
    }
    m_socket = ends[0];
    m_pid = m_process.processId();
    m_isReady = false;
    m_pending.clear();
    m_failure.clear();
}

std::optional<qint64> WhisperEngine::processID() const {
    const std::lock_guard lock(m_mutex);
    return m_socket >= 0 ? std::optional(m_pid) : std::nullopt;
}

void WhisperEngine::end() {
    {
        const std::lock_guard lock(m_mutex);
        killLocked();
    }
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(1000); // killed, so only to be reaped
}

void WhisperEngine::killLocked() {
    if (m_socket < 0)
        return;
    kill(pid_t(m_pid), SIGKILL);
    close(m_socket);
    m_socket = -1;
    m_isReady = false;
    m_pending.clear();
}

Result<QByteArray> WhisperEngine::readLine(Clock::time_point deadline, const std::stop_token& stop) {
    while (true) {
        if (const qsizetype end = m_pending.indexOf('\n'); end >= 0) {
            QByteArray line = m_pending.left(end);
            m_pending.remove(0, end + 1);
            return line;
        }
        if (stop.stop_requested())
            return fail(Failure::cancelled());
        if (Clock::now() >= deadline)
            return fail(Failure::timedOut("The recognizer stopped answering."));
        pollfd ready{.fd = m_socket, .events = POLLIN};
        if (poll(&ready, 1, int(pollStep.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = recv(m_socket, buffer, sizeof buffer, 0);
        if (got <= 0)
            return fail("The recognizer ended unexpectedly.");
        m_pending.append(buffer, got);
    }
}

Result<> WhisperEngine::writeAll(const char* data, qsizetype size, const std::stop_token& stop) {
    while (size > 0) {
        if (stop.stop_requested())
            return fail(Failure::cancelled());
        pollfd ready{.fd = m_socket, .events = POLLOUT};
        if (poll(&ready, 1, int(pollStep.count())) <= 0)
            continue;
        const ssize_t sent = send(m_socket, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0)
            return fail("The recognizer ended unexpectedly.");
        data += sent;
        size -= sent;
    }
    return {};
}

Result<> WhisperEngine::awaitReady(const std::stop_token& stop) {
    if (m_isReady)
        return {};
    const auto line = readLine(Clock::now() + m_setup.loadTimeout, stop);
    if (!line)
        return fail(line.error());
    if (line->startsWith("ready")) {
        m_isReady = true;
        return {};
    }
    const QString reason = line->startsWith("error ") ? QString::fromUtf8(line->mid(6))
                                                      : QString("The recognizer could not load its model.");
    return fail(Failure::unavailable(reason + " (" + QFileInfo(m_setup.model).fileName() + ")"));
}

Result<QString> WhisperEngine::transcribe(const Samples& audio, std::stop_token stop) {
    const std::lock_guard lock(m_mutex);
    if (m_socket < 0)
        return fail(Failure::unavailable(m_failure.isEmpty() ? "The recognizer is not running." : m_failure));
    const auto heard = [&]() -> Result<QString> {
        if (const auto ready = awaitReady(stop); !ready)
            return fail(ready.error());
        const QByteArray request = "transcribe " + QByteArray::number(audio.size()) + '\n';
        if (const auto sent = writeAll(request.constData(), request.size(), stop); !sent)
            return fail(sent.error());
        const auto* samples = reinterpret_cast<const char*>(audio.data());
        if (const auto sent = writeAll(samples, qsizetype(audio.size() * sizeof(float)), stop); !sent)
            return fail(sent.error());
        const auto line = readLine(Clock::now() + answerTimeout(audio), stop);
        if (!line)
            return fail(line.error());
        if (line->startsWith("text "))
            return QString::fromUtf8(line->mid(5)).trimmed();
        if (line->startsWith("error "))
            return fail(QString::fromUtf8(line->mid(6)));
        return fail("The recognizer gave an answer that cannot be read.");
    }();
    if (!heard && !heard.error().isCancelled())
        m_failure = heard.error().message;
    if (!heard)
        killLocked(); // half an exchange leaves the stream out of step
    return heard;
}
