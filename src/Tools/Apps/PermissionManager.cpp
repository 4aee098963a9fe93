/*
 * Holds the allow list and the list of discovered apps, and keeps the first in step with the
 * stored defaults. Changes from here pass through setSelectedApps(), which saves and then signals;
 * changes to the store come back through reload(). Both constructor arguments are kept as
 * references and must outlive the object.
 */
#include "Tools/Apps/PermissionManager.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/ProcessInstance.h"
#include "Tools/Apps/AppAccessStore.h"
#include "Tools/Apps/AppDiscovery.h"

PermissionManager::PermissionManager(Defaults& defaults, const InstalledApps& installed)
    : m_defaults(defaults), m_installed(installed), m_selectedApps(AppAccessStore::load(defaults)) {
    connect(&defaults, &Defaults::changed, this, [this](const QString& key) {
        if (key == AppAccessStore::key)
            reload();
    });
    refreshInstalledMacApps();
}

PermissionManager& PermissionManager::shared() {
    static auto& instance = makeProcessInstance<PermissionManager>(Defaults::shared(), InstalledApps::shared());
    return instance;
}

void PermissionManager::setSelectedApps(QSet<QString> bundleIDs) {
    const bool isChanged = bundleIDs != m_selectedApps;
    // Set before saving, so that if the save raises `changed`, reload() finds both lists equal and
    // goes no further.
    m_selectedApps = std::move(bundleIDs);
    AppAccessStore::save(m_defaults, m_selectedApps);
    if (isChanged)
        Q_EMIT selectedAppsChanged();
}

void PermissionManager::setBundleAllowed(bool allowed, const QString& bundleID) {
    // Works on a copy, because setSelectedApps() must still see the old list to notice a change.
    QSet<QString> bundleIDs = m_selectedApps;
    if (allowed)
        bundleIDs.insert(bundleID);
    else
        bundleIDs.remove(bundleID);
    setSelectedApps(std::move(bundleIDs));
}

void PermissionManager::enableAll() {
    QSet<QString> bundleIDs;
    for (const AccessibleApp& app : AccessibleApp::all())
        bundleIDs.insert(app.bundleID);
    setSelectedApps(std::move(bundleIDs));
}

void PermissionManager::reload() {
    if (auto stored = AppAccessStore::load(m_defaults); stored != m_selectedApps)
        setSelectedApps(std::move(stored));
}

void PermissionManager::refreshInstalledMacApps() {
    setDiscoveredMacApps(discoverApps(m_installed));
}

// Returns a copy, which stays valid when a refresh replaces the list.
std::optional<DiscoveredMacApp> PermissionManager::discovered(const QString& bundleID) const {
    const auto& apps = discoveredMacApps();
    const auto found = std::ranges::find(apps, bundleID, &DiscoveredMacApp::bundleID);
    return found == apps.end() ? std::nullopt : std::optional(*found);
}

bool PermissionManager::isAllowed(const QString& name) const {
    const auto app = find(name);
    return app && m_selectedApps.contains(app->bundleID);
}
