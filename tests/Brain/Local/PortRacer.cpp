#include "Brain/Local/PortRacer.h"

#include "TestSupport/Sandbox.h"
#include "TestSupport/Waiting.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

const QString setpriv = "/usr/bin/setpriv";

std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

/// The ports in the environments of the model servers of a model in the folder.
std::set<int> serversPorts(const std::string& folder) {
    std::set<int> ports;
    for (const QString& pid : QDir("/proc").entryList({"[1-9]*"}, QDir::Dirs)) {
        const std::string process = "/proc/" + pid.toStdString();
        const std::string commandLine = readAll(process + "/cmdline");
        if (!commandLine.contains(std::string("\0--no-webui", 11)) ||
            !commandLine.contains(std::string("\0--model\0", 9) + folder))
            continue;
        const std::string environment = '\0' + readAll(process + "/environ");
        if (const size_t found = environment.find(std::string("\0LLAMA_ARG_PORT=", 16)); found != std::string::npos)
            ports.insert(std::atoi(environment.c_str() + found + 16));
    }
    return ports;
}

} // namespace

std::optional<QString> PortRacer::unavailable() {
    if (geteuid() != 0)
        return "Only root can run a program as another user.";
    if (!QFileInfo(setpriv).isExecutable())
        return setpriv + " is missing.";
    return std::nullopt;
}

PortRacer::PortRacer(const QString& modelFolder, int learnedPorts)
    : m_folder(QFileInfo(modelFolder).absoluteFilePath()) {
    const QString pipe = Sandbox::path("port-racer-input");
    QFile::remove(pipe);
    mkfifo(QFile::encodeName(pipe).constData(), 0600);
    // Held open for writing, so that the racer's end opens at once.
    m_input = open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    m_process.setStandardInputFile(pipe);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--",
                              Sandbox::buildPath("test/PortRacer"), m_folder});
    if (learnedPorts == 0)
        return;
    m_informer = std::jthread([this, learnedPorts, folder = m_folder.toStdString() + '/'](const std::stop_token& stop) {
        std::set<int> told;
        while (!stop.stop_requested() && std::ssize(told) < learnedPorts) {
            for (const int port : serversPorts(folder)) {
                if (std::ssize(told) < learnedPorts && told.insert(port).second) {
                    const std::string line = std::to_string(port) + '\n';
                    (void)!write(m_input, line.data(), line.size());
                }
            }
            usleep(200);
        }
    });
}

PortRacer::~PortRacer() {
    m_informer = {};
    m_process.kill();
    m_process.waitForFinished();
    close(m_input);
}

bool PortRacer::isReady() {
    // It says nothing until it sees a server, so being alive a moment after its start is all there is to see.
    return m_process.waitForStarted() &&
           !waitUntil([this] { return m_process.state() != QProcess::Running; }, std::chrono::milliseconds(200));
}

QStringList PortRacer::won() {
    return lines("bound");
}

QStringList PortRacer::lost() {
    return lines("missed");
}

QStringList PortRacer::hidden() {
    return lines("hidden");
}

QStringList PortRacer::requests() {
    return lines("request");
}

QStringList PortRacer::lines(const QString& kind) {
    while (m_process.waitForReadyRead(20))
        m_output += m_process.readAllStandardOutput();
    m_output += m_process.readAllStandardOutput();
    QStringList found;
    for (const QString& line : QString::fromUtf8(m_output).split('\n')) {
        if (line.startsWith(kind + ' '))
            found.append(line.mid(kind.size() + 1));
    }
    return found;
}
