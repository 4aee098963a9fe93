#pragma once

#include "Platform/Windows/DesktopWindows.h"
#include "Tools/Apps/AccessibleApp.h"

#include <QSet>

/// The apps, the allow list and the windows at one moment: a plain value that the probes take to their threads.
struct DesktopSurvey {
    QList<DiscoveredMacApp> apps;
    QSet<QString> selectedApps;
    QList<DesktopWindow> windows; ///< The frontmost first, and none of Velmora's.

    /// With the windows that are open now. It blocks.
    static DesktopSurvey take(QList<DiscoveredMacApp> apps, QSet<QString> selectedApps, const DesktopWindows& desktop);

    /// The apps of a desktop category that the user allowed, by their own name or through the role that one of them
    /// plays. That one comes first.
    QList<DiscoveredMacApp> allowedApps(const QString& role, const QString& category) const;

    /// The windows of any of these apps, the frontmost first.
    QList<DesktopWindow> windowsOf(const QList<DiscoveredMacApp>& owners) const;
    QString ownerName(const DesktopWindow& window) const;
    /// The frontmost window of the app with this name. "Terminal" is any terminal.
    std::optional<DesktopWindow> windowOfApp(const QString& name) const;
};
