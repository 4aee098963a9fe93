#pragma once

#include "Support/Observable.h"
#include "Tools/Apps/AccessibleApp.h"

#include <QSet>

class Defaults;

/// Which apps the assistant may drive, and which there are to choose from.
class PermissionManager : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(QList<DiscoveredMacApp>, discoveredMacApps, setDiscoveredMacApps)

    /// What the last inspection, launch or timer came to; empty when there is nothing to show.
    OBSERVABLE(QString, lastAppInspectionStatus, setLastAppInspectionStatus)

public:
    PermissionManager(Defaults& defaults, const InstalledApps& installed);
    static PermissionManager& shared();

    /// The allow list. Every change is saved at once, and a change of the stored list shows here at once.
    const QSet<QString>& selectedApps() const { return m_selectedApps; }
    void setSelectedApps(QSet<QString> bundleIDs);
    void setBundleAllowed(bool allowed, const QString& bundleID);
    void forceEnableApp(const AccessibleApp& app) { setBundleAllowed(true, app.bundleID); }

    /// Leaves exactly the core apps allowed.
    void enableAll();
    void reload();

    void refreshInstalledMacApps();

    /// See AccessibleApp::find. The result does not depend on the allow list.
    std::optional<AccessibleApp> find(const QString& name) const {
        return AccessibleApp::find(name, m_discoveredMacApps);
    }

    /// The row with exactly this identifier.
    std::optional<DiscoveredMacApp> discovered(const QString& bundleID) const;

    /// Whether the app can be driven here: a desktop entry plays it, or Velmora keeps it in files of its own.
    bool isInstalled(const QString& bundleID) const {
        const auto app = discovered(bundleID);
        return app && app->isAvailable();
    }

    /// The app of that name or identifier exists and is on the allow list.
    bool isAllowed(const QString& name) const;

Q_SIGNALS:
    void selectedAppsChanged();

private:
    Defaults& m_defaults;
    const InstalledApps& m_installed;
    QSet<QString> m_selectedApps;
};
