/*
 * Wires a real permission manager, script engine and controller to a pretend desktop, for tests
 * that follow a command to its effect. A request becomes a command in `detectCommand`, passes
 * through `execute`, and ends in the fakes or in the test's home. The fakes answer from public
 * lists that a test fills beforehand and reads afterwards.
 */
#pragma once

#include "Platform/Defaults/Defaults.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/Testing.h"
#include "Tools/Apps/DesktopScriptEngine.h"
#include "Tools/Apps/MacAppControllerService.h"

/// Launches nothing and remembers what it was asked to.
struct FakeInstalledApps : InstalledApps {
    QList<InstalledApp> entries;
    QHash<QString, QString> handlers; ///< Desktop ids by type.
    mutable QStringList launches;     ///< The id, and the address if there was one.

    explicit FakeInstalledApps(QList<InstalledApp> apps = {}) : entries(std::move(apps)) {}

    QList<InstalledApp> all() const override { return entries; }
    std::optional<InstalledApp> find(const QString& id) const override {
        const auto found = std::ranges::find(entries, id, &InstalledApp::id);
        return found == entries.end() ? std::nullopt : std::optional(*found);
    }
    // A type without a handler leads to an empty id, which finds nothing as long as no entry lacks
    // one.
    std::optional<InstalledApp> defaultFor(const QString& type) const override { return find(handlers.value(type)); }
    Result<> launch(const QString& id, const QList<QUrl>& urls) const override {
        // Records the first address only; trimming drops the space when there is none.
        launches.append((id + ' ' + urls.value(0).toString()).trimmed());
        return {};
    }
};

struct FakeWindows : DesktopWindows {
    mutable QList<DesktopWindow> windows;

    Result<QList<DesktopWindow>> list() const override { return windows; }
    Result<> activate(quint32) const override { return {}; }
    Result<> close(quint32 id) const override {
        // Really removes the window, so code that lists again sees it gone.
        windows.removeIf([id](const DesktopWindow& window) { return window.id == id; });
        return {};
    }
};

/// A controller that writes real files in the test's home, on a desktop with Firefox and Slack. Nothing is allowed yet.
struct AppRig {
    // Order matters: members are built from top to bottom, and later ones are given those above.
    Defaults store;
    FakeInstalledApps installed{
        {{.id = "firefox", .name = "Firefox", .categories = {"WebBrowser"}}, {.id = "slack", .name = "Slack"}}};
    FakeWindows windows;
    RecordingWorkspace workspace;
    RunningApps running{installed, windows};
    DesktopScriptEngine engine{{running, workspace, MediaPlayers::shared(), ScriptableDesktop::shared().notifications,
                                ScriptableDesktop::shared().audio}};
    PermissionManager permissions{store, installed};
    MacAppControllerService controller{permissions, {engine, running, workspace, onePhoto}};

    static QCoro::Task<qsizetype> onePhoto(QString, int, std::stop_token) { co_return 1; }

    void allowEverything() {
        // Covers what is discovered at this moment; apps that a later refresh finds stay blocked.
        for (const DiscoveredMacApp& app : permissions.discoveredMacApps())
            permissions.setBundleAllowed(true, app.bundleID);
    }

    ExecutionOutcome run(const AutomationCommand& command) { return await(controller.execute(command)); }
    // Only for requests that are recognized as a command, since the value is taken unchecked.
    QString say(const QString& request) { return run(controller.detectCommand(request).value()).message; }
};
