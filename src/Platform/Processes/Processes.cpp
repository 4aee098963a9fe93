#include "Platform/Processes/Processes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// Processes come and go while they are listed, so an error only ends the list.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        paths.push_back(entry->path());
    return paths;
}

QList<qint64> ownProcesses() {
    QList<qint64> pids;
    for (const fs::path& folder : entries("/proc")) {
        const qint64 pid = QByteArray(folder.filename().c_str()).toLongLong();
        struct stat status{};
        if (pid > 0 && ::stat(folder.c_str(), &status) == 0 && status.st_uid == ::getuid())
            pids.append(pid);
    }
    return pids;
}

QByteArray procFile(qint64 pid, const QString& name) {
    QFile file(QString("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 parentOf(qint64 pid) {
    // "pid (name) state parent …", where the name may hold anything.
    const QByteArray fields = procFile(pid, "stat");
    return fields.sliced(fields.lastIndexOf(')') + 1).split(' ').value(2).toLongLong();
}

/// As /proc/net/tcp{,6} write an address: each 32-bit word in the machine's own byte order, in hex.
QByteArray procAddress(std::initializer_list<quint32> words) {
    QByteArray text;
    for (const quint32 word : words)
        text += QByteArray::number(htonl(word), 16).rightJustified(8, '0').toUpper();
    return text;
}

/// The inodes of the sockets listening on the port at an address that takes connections to 127.0.0.1.
QSet<QByteArray> loopbackListeners(quint16 port) {
    // 127.0.0.1, 0.0.0.0, :: and ::ffff:127.0.0.1.
    static const QSet<QByteArray> addresses{procAddress({INADDR_LOOPBACK}), procAddress({INADDR_ANY}),
                                            procAddress({0, 0, 0, 0}), procAddress({0, 0, 0xffff, INADDR_LOOPBACK})};
    constexpr auto listening = "0A";
    const QByteArray wantedPort = ':' + QByteArray::number(port, 16).rightJustified(4, '0').toUpper();
    QSet<QByteArray> inodes;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(table);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // "sl local_address rem_address st tx:rx tr:when retransmits uid timeout inode …"
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QByteArrayList fields = line.simplified().split(' ');
            if (fields.size() < 10 || fields[3] != listening || !fields[1].endsWith(wantedPort))
                continue;
            if (addresses.contains(fields[1].chopped(wantedPort.size())))
                inodes.insert(fields[9]);
        }
    }
    return inodes;
}

/// The inodes of the sockets that the process holds open.
QSet<QByteArray> heldSockets(qint64 pid) {
    QSet<QByteArray> inodes;
    for (const fs::path& descriptor : entries(fs::path("/proc") / std::to_string(pid) / "fd")) {
        std::error_code error;
        const QByteArray target(fs::read_symlink(descriptor, error).c_str());
        if (target.startsWith("socket:[") && target.endsWith(']'))
            inodes.insert(target.sliced(8).chopped(1));
    }
    return inodes;
}

} // namespace

QHash<QString, qint64> Processes::holding(const QStringList& paths) {
    if (paths.isEmpty())
        return {};
    QHash<QString, QString> byRealPath;
    for (const QString& path : paths)
        byRealPath.insert(QFileInfo(path).canonicalFilePath(), path);
    byRealPath.remove({});

    QHash<QString, qint64> holders;
    for (const qint64 pid : ownProcesses()) {
        for (const fs::path& descriptor : entries(fs::path("/proc") / std::to_string(pid) / "fd")) {
            std::error_code error;
            const auto held = byRealPath.constFind(QFile::decodeName(fs::read_symlink(descriptor, error).c_str()));
            if (held != byRealPath.cend())
                holders.insert(*held, pid);
        }
    }
    return holders;
}

QList<qint64> Processes::lineage(qint64 pid) {
    QList<qint64> pids;
    for (; pid > 0 && !pids.contains(pid); pid = parentOf(pid))
        pids.append(pid);
    return pids;
}

bool Processes::isRunning(const QString& program) {
    constexpr qsizetype keptByKernel = 15;
    const QByteArray name = QFile::encodeName(program).left(keptByKernel) + '\n';
    return std::ranges::any_of(ownProcesses(), [&](qint64 pid) { return procFile(pid, "comm") == name; });
}

Processes::PortListener Processes::loopbackListener(quint16 port, qint64 pid) {
    QSet<QByteArray> strangers = loopbackListeners(port);
    if (strangers.isEmpty())
        return PortListener::none;
    strangers.subtract(heldSockets(pid));
    // A wrapper script may have started the server as a child of its own.
    for (const qint64 other : strangers.isEmpty() ? QList<qint64>() : ownProcesses()) {
        if (other != pid && lineage(other).contains(pid))
            strangers.subtract(heldSockets(other));
    }
    return strangers.isEmpty() ? PortListener::process : PortListener::other;
}
