/*
 * Joins three sources into one list of sessions: lock files tell which are live, a SQLite database
 * gives titles, step counts and times, and the end of each transcript tells what the session is
 * doing. The identifier ties them together, as the lock's base name, the row's key and the
 * transcript's folder. Live sessions enter the list first, and the newest rows fill it up.
 */
#include "Platform/Folders/Folders.h"
#include "Platform/Processes/Processes.h"
#include "Support/Text.h"
#include "Tools/Navigator/Probes.h"
#include "Tools/Navigator/TranscriptTail.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace {

// Not a hard limit, since live sessions are all kept.
constexpr qsizetype usualSessionCount = 8;

struct Summary {
    QString id;
    QString title;
    qint64 steps = 0;
    QString lastModified;
};

/// An identifier becomes a folder name.
bool isSafeID(const QString& id) {
    // A slash or ".." would lead the transcript path built from it into another folder.
    return !id.isEmpty() && !id.contains('/') && !id.contains("..") && !id.contains(QChar::Null);
}

// A lock file alone proves nothing: its session is live only if a process is reported as holding
// it. The base name runs to the last dot, so "a.b.lock" gives "a.b".
QMap<QString, qint64> liveProcesses(const QString& folder) {
    QStringList locks;
    for (const QFileInfo& lock : QDir(folder + "/presence").entryInfoList({"*.lock"}, QDir::Files))
        locks.append(lock.filePath());
    const auto holders = Processes::holding(locks);
    QMap<QString, qint64> pids;
    for (const auto& [path, pid] : holders.asKeyValueRange()) {
        if (const QString id = QFileInfo(path).completeBaseName(); isSafeID(id))
            pids.insert(id, pid);
    }
    return pids;
}

QList<Summary> querySummaries(QSqlDatabase database, const QString& path) {
    // Even a reader creates the side files of a write-ahead log, unless it is told that the database is at rest.
    const bool isAtRest = !QFileInfo::exists(path + "-wal") && !QFileInfo::exists(path + "-journal");
    // The path is encoded because it becomes part of a URI, where a bare "?" or "%" would change
    // its meaning.
    database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + (isAtRest ? "?immutable=1" : ""));
    database.setConnectOptions("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=500");
    if (!database.open())
        return {};
    // The query runs as soon as it is constructed; if it fails, there are no rows and the list
    // stays empty.
    QSqlQuery rows("SELECT conversation_id, IFNULL(title,'Untitled Session'), step_count, last_modified_time "
                   "FROM conversation_summaries ORDER BY last_modified_time DESC LIMIT 20",
                   database);
    QList<Summary> summaries;
    while (rows.next()) {
        summaries.append({rows.value(0).toString(), rows.value(1).toString().simplified(), rows.value(2).toLongLong(),
                          rows.value(3).toString()});
    }
    return summaries;
}

/// The newest first.
QList<Summary> readSummaries(const QString& folder) {
    const QFileInfo file(folder + "/conversation_summaries.db");
    if (!file.isFile())
        return {};
    // Connections are registered by name for the whole process, so a fresh name keeps overlapping
    // runs from replacing each other's.
    const QString connection = QUuid::createUuid().toString();
    // The side files lie beside the real database, so links are resolved before they are looked
    // for.
    auto summaries = querySummaries(QSqlDatabase::addDatabase("QSQLITE", connection), file.canonicalFilePath());
    // Qt wants no handle or query left when a connection is removed. Both lived in the call above
    // and are gone by now.
    QSqlDatabase::removeDatabase(connection);
    summaries.removeIf([](const Summary& summary) { return !isSafeID(summary.id); });
    return summaries;
}

} // namespace

QList<AntigravitySessionStatus> Probes::collectAntigravitySessions() {
    const QString folder = qEnvironmentVariable("VELMORA_SESSION_LOG_DIR", Folders::data() + "/Sessions");
    const auto pids = liveProcesses(folder);
    const auto summaries = readSummaries(folder);

    QStringList ids = pids.keys();
    for (const Summary& summary : summaries) {
        if (ids.contains(summary.id))
            continue;
        ids.append(summary.id);
        // Checked after appending, so eight live sessions still get the newest other one as a
        // ninth.
        if (ids.size() >= usualSessionCount)
            break;
    }

    QList<AntigravitySessionStatus> sessions;
    for (const QString& id : ids) {
        // A live session may have no row yet; it is then titled with the first eight characters of
        // its identifier.
        const auto row = std::ranges::find(summaries, id, &Summary::id);
        const Summary summary = row == summaries.end() ? Summary{.title = "Session " + Text::prefix(id, 8)} : *row;
        auto session = parseTranscriptTail(folder + "/brain/" + id + "/.system_generated/logs/transcript.jsonl",
                                           pids.contains(id));
        session.conversationID = id;
        session.title = summary.title;
        session.stepCount = std::max(session.stepCount, summary.steps);
        if (pids.contains(id))
            session.pid = pids[id];
        if (session.lastModified.isEmpty())
            session.lastModified = summary.lastModified;
        sessions.append(session);
    }
    // Everything sorts downwards, so the position is negated: on a tie, position 0 beats position
    // 3, as 0 is greater than -3.
    std::ranges::sort(sessions, std::greater(), [&ids](const AntigravitySessionStatus& session) {
        return std::tuple(session.needsApproval(), session.isLiveProcess(), session.lastModified,
                          -ids.indexOf(session.conversationID));
    });
    return sessions;
}
