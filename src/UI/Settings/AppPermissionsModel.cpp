/*
 * Backs the App Permissions page with the file policy, the core apps and the hub that lists all
 * apps. The policy texts sit in one table, from which both the picker's options and the chosen
 * policy's details are drawn. Nothing is cached: setters write to AppSettings or the permission
 * manager, whose signals then make the page read the values again. The hub shares the same
 * permission manager, so a switch changed in the grid and one changed in the table act on one
 * allow list.
 */
#include "UI/Settings/AppPermissionsModel.h"

#include "Settings/AppSettings.h"
#include "Tools/Apps/PermissionManager.h"
#include "UI/Settings/AppConnectionsHubModel.h"

namespace {

using Mode = FileDownloadAndDeletePermissionMode;

struct Policy {
    Mode mode;
    QString title;
    QString symbol;
    // Set for neverAsk alone, the policy that asks nothing: it flags a choice that calls for
    // caution, not a cautious choice.
    bool isCautious;
    QString explanation;
    QString badge;
};

// Built at the first call and kept for the whole run, so references and iterators into it, such as
// the one in policyDetail, stay valid. The order here is the order in the picker.
const QList<Policy>& policies() {
    static const QList<Policy> policies{
        {Mode::alwaysAsk, "Always Ask Before Downloading or Deleting (Default)", "lock.shield.fill", false,
         "Default: Velmora will always ask for confirmation before downloading model files, organizing folders, or "
         "deleting any files.",
         "ALWAYS ASK (DEFAULT)"},
        {Mode::neverDelete, "Never Delete Files & Ask Before Downloading", "lock.shield.fill", false,
         "Safe Lock: Velmora will never delete any files on your Mac and will always ask before downloading files.",
         "NEVER DELETE · ASK DOWNLOAD"},
        {Mode::neverAsk, "Never Ask (Allow Automatic Downloads & File Moves)", "bolt.shield", true,
         "Automatic: Velmora can download brain updates and organize folders without showing a confirmation prompt.",
         "NEVER ASK"},
    };
    return policies;
}

} // namespace

// Also feeds the Advanced page's picker. The value is the mode's raw string, the same form that
// setFilePolicy parses back.
QVariantList filePolicyOptions() {
    QVariantList options;
    for (const Policy& policy : policies())
        options.append(QVariantMap{{"value", rawValue(policy.mode)}, {"title", policy.title}});
    return options;
}

AppPermissionsModel::AppPermissionsModel(AppSettings& settings, PermissionManager& permissions,
                                         MacAppControllerService& controller, const DesktopWindows& windows,
                                         QObject* parent)
    : QObject(parent), m_settings(settings), m_permissions(permissions) {
    // Owned through the parent, so the hub is deleted along with this page and m_hub needs no
    // delete.
    m_hub = new AppConnectionsHubModel(permissions, controller, windows, this);
    connect(&m_settings, &AppSettings::filePermissionModeChanged, this, &AppPermissionsModel::filePolicyChanged);
    connect(&m_permissions, &PermissionManager::selectedAppsChanged, this, &AppPermissionsModel::appsChanged);
}

QString AppPermissionsModel::filePolicy() const {
    return rawValue(m_settings.filePermissionMode());
}

void AppPermissionsModel::setFilePolicy(const QString& policy) {
    // A string that matches no mode leaves the policy unchanged.
    if (const auto mode = fromRawValue<Mode>(policy))
        m_settings.setFilePermissionMode(*mode);
}

QVariantList AppPermissionsModel::filePolicies() const {
    return filePolicyOptions();
}

QVariantMap AppPermissionsModel::policyDetail() const {
    // The result is used without a check for the end of the list, so every mode the setting can
    // hold must have an entry in policies(); a new mode needs its row there.
    const auto policy = std::ranges::find(policies(), m_settings.filePermissionMode(), &Policy::mode);
    return {{"symbol", policy->symbol},
            {"isCautious", policy->isCautious},
            {"explanation", policy->explanation},
            {"badge", policy->badge}};
}

QVariantList AppPermissionsModel::coreApps() const {
    QVariantList apps;
    // Goes through the fixed core list, so an app that is not installed still gets a row, with
    // isInstalled false.
    for (const AccessibleApp& app : AccessibleApp::all())
        apps.append(QVariantMap{{"bundleID", app.bundleID},
                                {"name", app.name},
                                {"subtitle", app.capabilitySubtitle},
                                {"isInstalled", m_permissions.isInstalled(app.bundleID)},
                                {"isAllowed", m_permissions.selectedApps().contains(app.bundleID)}});
    return apps;
}

QString AppPermissionsModel::countText() const {
    const auto& all = AccessibleApp::all();
    // Counts core apps only. With three of nine core apps and two others allowed, the text is "· 3
    // of 9 enabled", while the hub counts five connected.
    const auto allowed = std::ranges::count_if(
        all, [this](const AccessibleApp& app) { return m_permissions.selectedApps().contains(app.bundleID); });
    return QString("· %1 of %2 enabled").arg(allowed).arg(all.size());
}

void AppPermissionsModel::pageShown() {
    m_permissions.reload();
    m_permissions.refreshInstalledMacApps();
}

void AppPermissionsModel::setAllowed(const QString& bundleID, bool isAllowed) {
    // The flag comes first in this call, the reverse of this method's own order.
    m_permissions.setBundleAllowed(isAllowed, bundleID);
}

void AppPermissionsModel::enableAll() {
    m_permissions.enableAll();
}

void AppPermissionsModel::disableAll() {
    // Replaces the whole set instead of switching off the core apps one by one, so apps connected
    // in the hub go too and its counter falls to 0.
    m_permissions.setSelectedApps({});
}
