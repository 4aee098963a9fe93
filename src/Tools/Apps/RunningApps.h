#pragma once

#include "Platform/Windows/DesktopWindows.h"
#include "Tools/Apps/AccessibleApp.h"

/// Apps as the window manager sees them: an app runs when it has a window. Calls block, and any thread may make them.
class RunningApps {
public:
    RunningApps(const InstalledApps& installed, const DesktopWindows& windows)
        : m_installed(&installed), m_windows(&windows) {}
    static RunningApps shared() { return {InstalledApps::shared(), DesktopWindows::shared()}; }

    /// For telling which of many apps run from a single list of windows.
    static bool owns(const DiscoveredMacApp& app, const DesktopWindow& window);

    /// The frontmost first.
    Result<QList<DesktopWindow>> windowsOf(const DiscoveredMacApp& app) const;

    /// Raises the app, or launches it.
    Result<> bringUp(const DiscoveredMacApp& app) const;

    Result<> launch(const DiscoveredMacApp& app, const QList<QUrl>& urls = {}) const;

    /// Asks its windows to close and waits until they have. False when it had none.
    Result<bool> quit(const DiscoveredMacApp& app) const;

private:
    const InstalledApps* m_installed;
    const DesktopWindows* m_windows;
};
