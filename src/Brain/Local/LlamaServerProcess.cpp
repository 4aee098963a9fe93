#include "Brain/Local/LlamaServerProcess.h"

#include "Brain/Local/ModelFile.h"
#include "Platform/Folders/Folders.h"
#include "Platform/Machine/Machine.h"
#include "Platform/Processes/Processes.h"
#include "Support/Async.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/Process.h"
#include "Support/Url.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <tuple>

using namespace std::chrono_literals;

LOG_CATEGORY(lcServer, "model-server")

namespace {

using Kind = EngineState::Kind;

constexpr int quitGraceMs = 150;
constexpr int portTries = 3;

constexpr qint64 maxLogBytes = 4 << 20;

Failure missingServer(const Engines::Remedy& remedy) {
    return Failure::unavailable("Local brains need llama-server, which wasn't found. " + remedy.sentence +
                                " Or set VELMORA_LLAMA_SERVER to the program.");
}

QString pidPath() {
    return brainsFolder() + "/brain.pid";
}

QString seeLog() {
    return " Details are in " + Folders::abbreviatingHome(LlamaServerProcess::logPath()) + ".";
}

/// Process ids are reused, so the one on file counts only while it serves a model from our folder.
void killStaleServer() {
    const int pid = Files::read(pidPath(), 64).value_or(QByteArray()).trimmed().toInt();
    if (pid <= 1)
        return;
    const auto arguments = Files::read(QString("/proc/%1/cmdline").arg(pid)).value_or(QByteArray()).split('\0');
    const qsizetype model = arguments.indexOf("--model");
    if (model > 0 && arguments.value(model + 1).startsWith(QFile::encodeName(brainsFolder() + '/')) &&
        arguments.contains("--no-webui"))
        kill(pid, SIGKILL);
}

/// Why a server that ended while it loaded did so, from what this run wrote to its log; empty when it is unknown.
QString startFailure(const QString& log, qint64 from) {
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::min(from, file.size())))
        return {};
    const QByteArray said = file.read(maxLogBytes);
    if (said.contains("failed to load model") || said.contains("error loading model"))
        return "the model file could not be loaded, so it is damaged or incomplete. Delete the brain on the Select "
               "Models page and download it again.";
    if (said.contains("no backends are loaded"))
        return "llama-server found none of its processor back ends.";
    return {};
}

/// Whether the server that ended while it started did so because another program had its port.
bool lostItsPort(const QString& log, qint64 from) {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.seek(std::min(from, file.size())) &&
           file.read(maxLogBytes).contains("couldn't bind HTTP server socket");
}

Processes::PortListener listenerOf(const QProcess& child, const QUrl& root) {
    const qint64 pid = child.processId();
    return pid > 0 ? Processes::loopbackListener(static_cast<quint16>(root.port()), pid)
                   : Processes::PortListener::none;
}

std::optional<quint16> freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? std::optional(probe.serverPort()) : std::nullopt;
}

/// How the server reads and keeps prompts, and how many cores it takes.
QStringList tuningArguments() {
    QStringList arguments;
    // Left to the environment where it says, for a machine that the user knows better.
    if (!qEnvironmentVariableIsSet("LLAMA_ARG_THREADS")) {
        const QString threads = QString::number(LlamaServerProcess::threadCount());
        arguments << "--threads" << threads << "--threads-batch" << threads;
    }
    // Two slots share one cache: the prompt with the tools and the one without each stay read (see PromptSlot). A
    // slot left idle would otherwise be cleared when the other is used.
    arguments << "--parallel" << "2" << "--kv-unified" << "--no-cache-idle-slots";
    // The server tells how far it has read after each batch; a smaller one reads as fast on a processor.
    arguments << "--batch-size" << "256";
    if (Files::makePrivateFolder(LlamaServerProcess::slotFolder()))
        arguments << "--slot-save-path" << LlamaServerProcess::slotFolder();
    return arguments;
}

QString randomKey() {
    QString key;
    for (int word = 0; word < 4; ++word)
        key += QString("%1").arg(QRandomGenerator::system()->generate64(), 16, 16, QChar('0'));
    return key;
}

} // namespace

LlamaServerProcess::LlamaServerProcess(HttpClient& http, ServerTiming timing) : m_http(http), m_timing(timing) {
    m_kill.setSingleShot(true);
    m_kill.callOnTimeout(this, [this] { sendSignal(SIGKILL); });

    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([parent = getpid()] {
        // A session of its own is also a process group of its own, and the kernel's automatic grouping (on by
        // default) shares the processor between sessions first: a neighbour with a thread on every core then takes no
        // more than its share from the server, whose threads wait for each other at every step and fall far behind when
        // any one of them is held up.
        setsid();
        // The prompts it keeps hold the user's words, and the model's vocabulary reads them back.
        umask(077);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(1);
    });
    connect(&m_process, &QProcess::finished, this, &LlamaServerProcess::handleExit);
    connect(&m_process, &QProcess::started, this, [this] {
        if (const auto written =
                Files::write(pidPath(), QByteArray::number(m_process.processId()), Files::Access::ownerOnly);
            !written)
            qCWarning(lcServer).noquote() << written.error().message;
    });
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && m_state.kind == Kind::waking)
            endRun({Kind::failed, "llama-server could not be started: " + m_process.errorString()});
    });
}

LlamaServerProcess::~LlamaServerProcess() {
    blockSignals(true);
    terminateNow();
}

Result<Engines::Program> LlamaServerProcess::findExecutable() {
    if (auto program = Engines::find("llama-server", "VELMORA_LLAMA_SERVER"))
        return std::move(*program);
    return fail(missingServer(Engines::knownRemedy(package)));
}

QCoro::Task<Result<QString>> LlamaServerProcess::probe(std::stop_token stop) {
    const auto program = findExecutable();
    if (!program)
        co_return fail(missingServer(co_await Engines::remedy(package)));
    co_return co_await Engines::version(*program, stop);
}

QString LlamaServerProcess::logPath() {
    return Folders::logs() + "/brain.log";
}

QString LlamaServerProcess::slotFolder() {
    return Folders::cache() + "/Prompts";
}

int LlamaServerProcess::threadCount() {
    // llama.cpp takes every processor by default, and its threads wait for each other at every step: on a machine
    // that other programs keep busy, one that is held up holds up all, and the server slows a hundredfold. Beside a
    // neighbour that kept every core busy, one to three threads held their pace and four or more did not.
    return std::clamp(Machine::physicalCoreCount() / 2, 1, 3);
}

std::optional<qint64> LlamaServerProcess::processID() const {
    const qint64 pid = m_process.processId();
    return pid > 0 ? std::optional(pid) : std::nullopt;
}

QCoro::Task<Result<LlamaServerProcess::Address>> LlamaServerProcess::ensureRunning(Model model, std::stop_token stop) {
    if (model != m_model || m_state.kind == Kind::asleep || m_state.kind == Kind::failed)
        launch(model);
    const auto alive = m_lifetime.token();
    while (m_state.kind == Kind::waking && m_model == model) {
        co_await Async::signal(this, &LlamaServerProcess::stateChanged, stop);
        if (stop.stop_requested() || alive.stop_requested())
            co_return fail(Failure::cancelled());
    }
    if (m_model != model || m_state.kind == Kind::asleep)
        co_return fail(Failure::cancelled());
    if (m_state.kind == Kind::failed)
        co_return fail(m_state.message);
    co_return Address(m_address); // QCoro would move from the member itself.
}

QCoro::Task<> LlamaServerProcess::launch(Model model) {
    m_model = std::move(model);
    endRun({.kind = Kind::waking});
    const auto stop = m_run.token();

    for (int attempt = 1;; ++attempt) {
        // Two models may not fit in memory at once.
        while (m_process.state() != QProcess::NotRunning) {
            co_await Async::signal(&m_process, &QProcess::stateChanged, stop);
            if (stop.stop_requested())
                co_return;
        }
        if (const auto spawned = spawn(); !spawned)
            co_return endRun({Kind::failed, spawned.error().message});
        if (co_await awaitHealth(stop) || stop.stop_requested())
            co_return;
        if (attempt == portTries)
            co_return endRun(
                {Kind::failed, "The local brain could not start: another program took its port." + seeLog()});
        qCWarning(lcServer) << "Another program took the port" << m_address.root.port() << "so the server starts anew";
        m_isEnding = true;
        sendSignal(SIGTERM);
        m_kill.start(m_timing.grace);
    }
}

Result<> LlamaServerProcess::spawn() {
    m_isEnding = false;
    m_kill.stop();
    killStaleServer();
    const auto program = findExecutable();
    if (!program)
        return fail(program.error());
    const auto port = freePort();
    if (!port)
        return fail("There is no free port for the local brain.");
    m_address = {QUrl(QString("http://127.0.0.1:%1").arg(*port)), randomKey()};
    Log::conceal(m_address.key);

    // Any user can read a command line, but not an environment. Another user who knew the port could bind it first,
    // so the server is spoken to only once it is seen to be the child's.
    auto environment = Process::childEnvironment();
    environment.insert("LLAMA_API_KEY", m_address.key);
    environment.insert("LLAMA_ARG_PORT", QString::number(*port));
    m_process.setProcessEnvironment(environment);

    std::ignore = Files::makePrivateFolder(Folders::logs()); // Without it the log cannot open, which the start says.
    const bool isLogFull = QFileInfo(logPath()).size() > maxLogBytes;
    m_logStart = isLogFull ? 0 : QFileInfo(logPath()).size();
    m_process.setStandardOutputFile(logPath(), isLogFull ? QProcess::Truncate : QProcess::Append);
    QStringList arguments{"--model", m_model.weights};
    if (!m_model.projector.isEmpty())
        arguments << "--mmproj" << m_model.projector;
    arguments << "--host" << "127.0.0.1" << "--ctx-size" << QString::number(m_model.contextSize) << "--jinja"
              << "--no-webui" << tuningArguments();
    m_process.start(program->executable, program->arguments(arguments));
    Files::closeToOthers(logPath()); // Opened before the child's own rights applied.
    return {};
}

QCoro::Task<bool> LlamaServerProcess::awaitHealth(std::stop_token stop) {
    const QDeadlineTimer deadline(m_timing.loadTimeout);
    const HttpRequest health{.url = Url::appending(m_address.root, "health"), .totalTimeout = 2s};
    bool isOwnPort = false;
    bool wasStranger = false;
    while (!stop.stop_requested()) {
        // Nothing goes to the port, not even the health check, before the child is seen listening on it.
        if (!isOwnPort) {
            if (m_process.state() == QProcess::NotRunning) // It could not bind the port.
                co_return false;
            const auto listener = listenerOf(m_process, m_address.root);
            // A child on its way out has let go of its socket a moment before the socket is gone, so a stranger
            // counts only when seen twice.
            if (listener == Processes::PortListener::other && std::exchange(wasStranger, true))
                co_return false;
            wasStranger = listener == Processes::PortListener::other;
            isOwnPort = listener == Processes::PortListener::process;
        }
        if (isOwnPort) {
            const auto answer = co_await m_http.send(health, stop);
            if (stop.stop_requested())
                break;
            if (answer && answer->status == 200) {
                // The key goes out next: the child must still be the one listening.
                if (!hasOwnPort())
                    co_return false;
                co_await readTemplate(stop);
                if (!stop.stop_requested())
                    setState({.kind = Kind::ready});
                break;
            }
        }
        if (deadline.hasExpired()) {
            endRun({Kind::failed, "The local brain took too long to wake up." + seeLog()});
            break;
        }
        co_await Async::sleep(m_timing.healthInterval, stop);
    }
    co_return true;
}

bool LlamaServerProcess::hasOwnPort() const {
    return listenerOf(m_process, m_address.root) == Processes::PortListener::process;
}

/// Whether the model's own chat template lays out tools, so that calls can go as structures through it.
QCoro::Task<> LlamaServerProcess::readTemplate(std::stop_token stop) {
    HttpRequest props{.url = Url::appending(m_address.root, "props"), .totalTimeout = 2s};
    props.headers.append({"Authorization", "Bearer " + m_address.key.toUtf8()});
    const auto answer = co_await m_http.send(props, stop);
    // Stopped while it asked, this process may be gone already: its address is no longer there to write to.
    if (stop.stop_requested())
        co_return;
    const auto body = answer && answer->status == 200 ? Json::parseObject(answer->body) : std::nullopt;
    m_address.takesTools = body && (*body)["chat_template_caps"]["supports_tools"].toBool();
}

void LlamaServerProcess::handleExit(int code, QProcess::ExitStatus status) {
    QFile::remove(pidPath());
    m_kill.stop();
    if (std::exchange(m_isEnding, false))
        return;
    if (m_state.kind == Kind::waking && lostItsPort(logPath(), m_logStart))
        return; // The launch starts it anew on another port.
    if (const QString why = startFailure(logPath(), m_logStart); m_state.kind == Kind::waking && !why.isEmpty())
        return endRun({Kind::failed, "The local brain could not start: " + why + seeLog()});
    const QString how = status == QProcess::CrashExit ? "crashed." : QString("stopped with exit code %1.").arg(code);
    endRun({Kind::failed, "The local brain " + how + seeLog()});
}

void LlamaServerProcess::stop() {
    endRun({});
}

void LlamaServerProcess::terminateNow() {
    stop();
    if (m_process.state() == QProcess::NotRunning || m_process.waitForFinished(quitGraceMs))
        return;
    sendSignal(SIGKILL);
    m_process.waitForFinished();
}

void LlamaServerProcess::endRun(EngineState next) {
    m_run.stop();
    if (processID() && !std::exchange(m_isEnding, true)) {
        sendSignal(SIGTERM);
        m_kill.start(m_timing.grace);
    }
    if (next.kind == Kind::failed)
        qCWarning(lcServer).noquote() << next.message;
    setState(std::move(next));
}

/// To the whole group, in case the program is a wrapper script; a child that has only just begun has none yet.
void LlamaServerProcess::sendSignal(int number) const {
    if (const auto pid = processID(); pid && kill(-static_cast<pid_t>(*pid), number) != 0)
        kill(static_cast<pid_t>(*pid), number);
}

void LlamaServerProcess::setState(EngineState state) {
    if (std::exchange(m_state, state) != state)
        Q_EMIT stateChanged();
}
