#pragma once

#include "Platform/Folders/Folders.h"
#include "Support/Process.h"
#include "Tools/Apps/AppRig.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"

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

/// A navigator on a made-up desktop, on which nothing is open or allowed yet.
struct NavigatorRig : AppRig {
    QuilloLaptopNavigatorService navigator{controller, windows};

    NavigatorRig() {
        installed.entries << InstalledApp{.id = "xterm", .name = "XTerm", .categories = {"TerminalEmulator"}}
                          << InstalledApp{.id = "google-chrome", .name = "Google Chrome", .categories = {"WebBrowser"}}
                          << InstalledApp{.id = "thunderbird", .name = "Thunderbird", .categories = {"Email"}}
                          << InstalledApp{.id = "tin-mail", .name = "Tin Mail", .categories = {"Email"}};
        installed.handlers = {{"x-scheme-handler/https", "firefox"}, {"x-scheme-handler/mailto", "thunderbird"}};
        permissions.refreshInstalledMacApps();
    }

    void open(const QString& appID, const QString& title, bool isOnScreen = true) {
        windows.windows.append({.title = title, .className = appID, .isOnScreen = isOnScreen});
    }

    LaptopNavigationReport inspect(const QString& request = "What's going on?") {
        return await(navigator.navigateAndInspect(request));
    }
};
