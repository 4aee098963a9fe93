#pragma once

#include <QHash>
#include <QStringList>

/// What /proc tells of the user's processes. Calls block, and any thread may make them.
namespace Processes {

/// For each of the files that some process has open, that process.
QHash<QString, qint64> holding(const QStringList& paths);

/// The process, its parent, and so on upward.
QList<qint64> lineage(qint64 pid);

/// Whether this user runs a program of that file name.
bool isRunning(const QString& program);

/// Who would take a connection to 127.0.0.1 on a TCP port.
enum class PortListener {
    none,    ///< Nobody listens yet.
    process, ///< Only the process, or its descendants.
    other,   ///< Someone else, perhaps beside the process.
};

/// A port that a child was told to listen on is its own only once this says `process`: any user can read the port
/// from its command line and may bind it first.
PortListener loopbackListener(quint16 port, qint64 pid);

} // namespace Processes
