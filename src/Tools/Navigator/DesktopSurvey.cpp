/*
 * Takes the apps, the allow list and the open windows together, then answers questions about them
 * from that copy alone. An app may be listed under its own identifier or under a role it plays, so
 * lookups compare the desktop entry behind it. Window lists keep the order they were taken in.
 */
#include "Tools/Navigator/DesktopSurvey.h"

#include "Tools/Apps/RunningApps.h"

#include <QCoreApplication>

#include <algorithm>

DesktopSurvey DesktopSurvey::take(QList<DiscoveredMacApp> apps, QSet<QString> selectedApps,
                                  const DesktopWindows& desktop) {
    // A desktop that cannot list its windows is treated as one with none open.
    auto windows = desktop.list().value_or(QList<DesktopWindow>());
    windows.removeIf([](const DesktopWindow& window) { return window.pid == QCoreApplication::applicationPid(); });
    return {std::move(apps), std::move(selectedApps), std::move(windows)};
}

QList<DiscoveredMacApp> DesktopSurvey::allowedApps(const QString& role, const QString& category) const {
    QList<DiscoveredMacApp> allowed;
    const auto add = [&](const DiscoveredMacApp& app) {
        // An app allowed both by its role and by its own name is added once. Comparing with the
        // first is enough to catch this, as the role's player is added before the others.
        if (selectedApps.contains(app.bundleID) && (allowed.isEmpty() || allowed.first().entry != app.entry))
            allowed.append(app);
    };
    if (const auto player = std::ranges::find(apps, role, &DiscoveredMacApp::bundleID);
        player != apps.end() && player->entry) {
        add(*player);
    }
    for (const DiscoveredMacApp& app : apps) {
        // Only apps listed under their own identifier count here; one listed under a role was
        // handled above.
        if (app.entry && app.bundleID == app.entry->id && app.entry->categories.contains(category))
            add(app);
    }
    return allowed;
}

QList<DesktopWindow> DesktopSurvey::windowsOf(const QList<DiscoveredMacApp>& owners) const {
    auto owned = windows;
    owned.removeIf([&](const DesktopWindow& window) {
        // With no owners, none_of holds for each window and the result is empty.
        return std::ranges::none_of(owners, [&](const auto& app) { return RunningApps::owns(app, window); });
    });
    return owned;
}

QString DesktopSurvey::ownerName(const DesktopWindow& window) const {
    const auto owner = std::ranges::find_if(apps, [&](const auto& app) { return RunningApps::owns(app, window); });
    // The entry's name is used, so an app listed under a role is still called by its own name. A
    // window without a known owner goes by its class.
    return owner == apps.end() ? window.className : owner->entry->name;
}

std::optional<DesktopWindow> DesktopSurvey::windowOfApp(const QString& name) const {
    const auto isName = [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    auto named = apps;
    named.removeIf([&](const DiscoveredMacApp& app) {
        const bool isTerminal = app.entry && app.entry->categories.contains("TerminalEmulator");
        return !isName(app.name) && !(isTerminal && isName("Terminal"));
    });
    if (const auto owned = windowsOf(named); !owned.isEmpty())
        return owned.first();
    // No listed app with this name has a window, so the window's class is tried instead.
    const auto found = std::ranges::find_if(windows, isName, &DesktopWindow::className);
    return found == windows.end() ? std::nullopt : std::optional(*found);
}
