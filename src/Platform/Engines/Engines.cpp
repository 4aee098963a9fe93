#include "Platform/Engines/Engines.h"

#include "Support/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

using namespace std::chrono_literals;

namespace {

#if defined(__x86_64__)
constexpr auto triplet = "x86_64-linux-gnu";
constexpr auto loaderName = "ld-linux-x86-64.so.2";
#elif defined(__aarch64__)
constexpr auto triplet = "aarch64-linux-gnu";
constexpr auto loaderName = "ld-linux-aarch64.so.1";
#endif

/// Beside the C library: llama.cpp's libraries and ggml's CPU back ends have folders of their own.
constexpr std::array librarySubfolders{"", "/llama", "/ggml/backends0", "/pulseaudio"};

bool isProgram(const QString& path) {
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

Engines::Program direct(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return {.path = absolute, .executable = absolute};
}

std::optional<Engines::Program> throughLoader(const QString& root, const QString& program) {
    const QString libraries = root + "/usr/lib/" + triplet;
    const QString loader = libraries + '/' + loaderName;
    if (!isProgram(program) || !isProgram(loader))
        return std::nullopt;
    QStringList path;
    for (const char* subfolder : librarySubfolders)
        path.append(libraries + subfolder);
    return Engines::Program{
        .path = program, .executable = loader, .leadingArguments = {"--library-path", path.join(':'), program}};
}

std::optional<Engines::Program> inPrivateFolder(const QString& root, const QString& name) {
    return throughLoader(root, root + "/usr/bin/" + name);
}

/// Whether the system's package manager offered each package when it was last asked. The main thread's alone.
QHash<QString, bool>& offeredPackages() {
    static QHash<QString, bool> offered;
    return offered;
}

QString lastLine(const QByteArray& text) {
    const QList<QByteArray> lines = text.trimmed().split('\n');
    return QString::fromUtf8(lines.last()).trimmed();
}

} // namespace

namespace Engines {

QStringList privateRoots() {
    if (qEnvironmentVariableIsSet("VELMORA_ENGINES"))
        return qEnvironmentVariable("VELMORA_ENGINES").split(':', Qt::SkipEmptyParts);
    // Beside the program: /usr/lib/velmora once installed; in a build, its own folder, which leads to the engines
    // that setup unpacked for it. No other path is built in, as it could mean anything on another machine.
    return {QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../lib/velmora")};
}

std::optional<Program> find(const QString& name, const QString& variable) {
    return find(name, variable, privateRoots());
}

std::optional<Program> find(const QString& name, const QString& variable, const QStringList& roots) {
    if (const QString chosen = qEnvironmentVariable(variable.toUtf8()).trimmed(); isProgram(chosen))
        return direct(chosen);
    if (const QString beside = QCoreApplication::applicationDirPath() + '/' + name; isProgram(beside))
        return direct(beside);
    for (const QString& root : roots) {
        if (auto program = inPrivateFolder(root, name))
            return program;
    }
    if (const QString onPath = QStandardPaths::findExecutable(name); !onPath.isEmpty())
        return direct(onPath);
    return std::nullopt;
}

std::optional<Program> ownProgram(const QString& name, const QString& library) {
    return ownProgram(name, library, privateRoots());
}

std::optional<Program> ownProgram(const QString& name, const QString& library, const QStringList& roots) {
    const QString program = QCoreApplication::applicationDirPath() + "/../lib/velmora/" + name;
    if (!isProgram(program))
        return std::nullopt;
    for (const QString& root : roots) {
        if (QFileInfo::exists(root + "/usr/lib/" + triplet + '/' + library))
            return throughLoader(root, QFileInfo(program).absoluteFilePath());
    }
    if (QFileInfo::exists(QString("/usr/lib/") + triplet + '/' + library))
        return direct(program);
    return std::nullopt;
}

QProcessEnvironment environment() {
    QProcessEnvironment environment = Process::childEnvironment();
    // ggml's threads are OpenMP's, which spin for a while at the end of every step by default. Beside a neighbour
    // that keeps the cores busy, the spinning threads take the turns that the working one waits for: Whisper Base on
    // two threads took 53 s for a 3-second phrase beside four busy programs on two cores, and 3.8 s sleeping.
    if (!environment.contains("OMP_WAIT_POLICY"))
        environment.insert("OMP_WAIT_POLICY", "PASSIVE");
    return environment;
}

QCoro::Task<Remedy> remedy(QString package) {
    const auto policy =
        co_await Process::run({.program = "apt-cache", .arguments = {"policy", package}, .timeout = 5s});
    QByteArray candidate;
    for (const QByteArray& line : policy ? policy->output.split('\n') : QByteArrayList()) {
        if (line.trimmed().startsWith("Candidate:"))
            candidate = line.trimmed().sliced(10).trimmed();
    }
    offeredPackages().insert(package, !candidate.isEmpty() && candidate != "(none)");
    co_return knownRemedy(package);
}

Remedy knownRemedy(const QString& package) {
    if (offeredPackages().value(package))
        return {"install " + package, "Install the package " + package + " from your distribution."};
    if (QCoreApplication::applicationDirPath().startsWith("/usr/"))
        return {"reinstall Velmora's package", "Reinstall Velmora's own package, which carries it."};
    return {"run scripts/setup", "Run scripts/setup in Velmora's source folder, which fetches it."};
}

QCoro::Task<Result<QString>> version(Program program, std::stop_token stop) {
    const QString name = QFileInfo(program.path).fileName();
    const auto ran = co_await Process::run(
        {.program = program.executable, .arguments = program.arguments({"--version"}), .timeout = 5s}, stop);
    if (!ran)
        co_return fail(ran.error().kind == Failure::Kind::unavailable
                           ? Failure::unavailable(name + " is gone from " + program.path + '.')
                           : ran.error());
    if (ran->exitCode != 0) {
        const QString why = lastLine(ran->errors.isEmpty() ? ran->output : ran->errors);
        co_return fail(name + " does not run" + (why.isEmpty() ? QString(".") : ": " + why));
    }
    for (const QByteArray& line : (ran->output + '\n' + ran->errors).split('\n')) {
        if (const QString text = QString::fromUtf8(line).trimmed(); text.startsWith("version", Qt::CaseInsensitive))
            co_return text.section(':', 1).trimmed().isEmpty() ? text : text.section(':', 1).trimmed();
    }
    co_return fail(name + " does not say its version.");
}

} // namespace Engines
