#pragma once

#include "Platform/Folders/Folders.h"
#include "Support/Process.h"
#include "TestSupport/Testing.h"

#include <QtEndian>

/// Writes the coding agent's files where the navigator looks for them.
namespace AgentFiles {

inline QString database() {
    return Folders::data() + "/Sessions/conversation_summaries.db";
}

/// `rows` is SQL: "('id', 'title', steps, 'time'), …".
inline void writeSummaries(const QString& rows) {
    Sandbox::write(database(), {});
    const QString script = "PRAGMA journal_mode=WAL; CREATE TABLE conversation_summaries (conversation_id, title, "
                           "step_count, last_modified_time); INSERT INTO conversation_summaries VALUES " +
                           rows;
    ASSERT_EQ(await(Process::run({.program = "sqlite3", .arguments = {database(), script}})).value().exitCode, 0);
}

inline QString writeTranscript(const QString& id, const QByteArray& lines) {
    return Sandbox::write(Folders::data() + "/Sessions/brain/" + id + "/.system_generated/logs/transcript.jsonl",
                          lines);
}

/// The session is live for as long as the result lives.
[[nodiscard]] inline std::unique_ptr<QFile> holdLock(const QString& id) {
    auto lock = std::make_unique<QFile>(Sandbox::write(Folders::data() + "/Sessions/presence/" + id + ".lock", {}));
    EXPECT_TRUE(lock->open(QIODevice::ReadOnly));
    return lock;
}

inline void writeQuota(const QByteArray& json) {
    Sandbox::write(Folders::data() + "/Telemetry/quota_sync.json", json);
}

} // namespace AgentFiles

/// As one LZ4 run of literals.
inline QString writeFirefoxSession(const QByteArray& json) {
    const auto size = qToLittleEndian<quint32>(json.size());
    const qsizetype extra = json.size() - 15;
    return Sandbox::write(".mozilla/firefox/a.default/sessionstore-backups/recovery.jsonlz4",
                          QByteArray("mozLz40\0", 8) + QByteArray(reinterpret_cast<const char*>(&size), 4) + '\xF0' +
                              QByteArray(extra / 255, '\xFF') + static_cast<char>(extra % 255) + json);
}

/// A program of the desktop whose window is an xterm of its own class, for apps that this machine lacks.
inline void installStandIn(const QString& id, const QString& name, const QString& categories) {
    Sandbox::write(".local/share/applications/" + id + ".desktop",
                   ("[Desktop Entry]\nType=Application\nName=" + name + "\nExec=xterm -class " + id + " -name " + id +
                    "\nStartupWMClass=" + id + "\nCategories=" + categories + ";\n")
                       .toUtf8());
}
