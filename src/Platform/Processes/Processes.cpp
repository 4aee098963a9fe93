#include "Platform/Processes/Processes.h"

#include <QFile>
#include <QFileInfo>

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
