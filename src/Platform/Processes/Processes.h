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

} // namespace Processes
