/*
 * Fills the app table from the permission manager's discovered and allowed apps, narrowed by the
 * filter and the search text. Changes of any kind end in rebuild(), which either resets the rows
 * or just refreshes the switches and badges. Connecting an app goes to the permission manager and
 * comes back through its signals, while looking into or opening one runs as a coroutine on the
 * controller. Run states are a snapshot that refreshRunning() takes from the open windows, so it
 * has to run before the rebuild() that shows them.
 */
#include "UI/Settings/AppConnectionsHubModel.h"

#include "Support/RawValue.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Apps/RunningApps.h"

#include <QPointer>

namespace {

bool passes(const DiscoveredMacApp& app, const QSet<QString>& connected, AppFilterMode mode) {
    switch (mode) {
    case AppFilterMode::allInstalled: return true;
    case AppFilterMode::connectedOnly: return connected.contains(app.bundleID);
    case AppFilterMode::otherApps: return !app.isCoreApp;
    }
    // Reached by no listed mode; a value outside the enum would let every app through.
    return true;
}

// An empty needle matches everything, so a cleared search box shows the whole filtered list.
// Otherwise one hit in any of the three texts is enough, whatever its case.
bool holds(const DiscoveredMacApp& app, const QString& needle) {
    return needle.isEmpty() || app.name.contains(needle, Qt::CaseInsensitive) ||
           app.bundleID.contains(needle, Qt::CaseInsensitive) ||
           app.categoryLabel.contains(needle, Qt::CaseInsensitive);
}

/// Runs one app action to its end, even when the page that asked for it has gone.
QCoro::Task<> runAction(MacAppControllerService& controller, AutomationCommand command, QString prompt,
                        QPointer<QObject> requester, std::function<void()> onDone) {
    // The command, prompt and callback are taken by value because the coroutine outlives the call
    // that started it, and references to the caller's temporaries would dangle after the first
    // suspension. The controller is a reference and must live until the action ends.
    co_await controller.execute(std::move(command), std::move(prompt));
    // The callback captures the requester's this pointer. The QPointer turns null when the
    // requester is destroyed during the wait, and the callback is then skipped.
    if (requester)
        onDone();
}

} // namespace

QList<DiscoveredMacApp> filteredApps(const QList<DiscoveredMacApp>& apps, const QSet<QString>& connected,
                                     AppFilterMode mode, const QString& searchText) {
    // Trimmed at the ends only: " mail " finds "Mail", while spaces inside the text must match as
    // typed.
    const QString needle = searchText.trimmed();
    QList<DiscoveredMacApp> rows;
    for (const DiscoveredMacApp& app : apps) {
        if (passes(app, connected, mode) && holds(app, needle))
            rows.append(app);
    }
    return rows;
}

AppConnectionsHubModel::AppConnectionsHubModel(PermissionManager& permissions, MacAppControllerService& controller,
                                               const DesktopWindows& windows, QObject* parent)
    : QAbstractListModel(parent), m_permissions(permissions), m_controller(controller), m_windows(windows) {
    // The run states are kept just for discovered apps, so a new discovery needs them worked out
    // again, and before the rows are announced.
    connect(&m_permissions, &PermissionManager::discoveredMacAppsChanged, this, [this] {
        refreshRunning();
        rebuild();
    });
    // Allowing an app opens no window, so the run states are left alone here.
    connect(&m_permissions, &PermissionManager::selectedAppsChanged, this, &AppConnectionsHubModel::rebuild);
    connect(&m_permissions, &PermissionManager::lastAppInspectionStatusChanged, this,
            &AppConnectionsHubModel::statusChanged);
    // The signals report later changes only; whatever was discovered before this model existed is
    // fetched here.
    refreshRunning();
    rebuild();
}

int AppConnectionsHubModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant AppConnectionsHubModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const DiscoveredMacApp& app = m_rows[index.row()];
    switch (role) {
    case nameRole: return app.name;
    case bundleIDRole: return app.bundleID;
    case categoryRole: return app.categoryLabel;
    case summaryRole: return app.capabilitySummary;
    // Asked of the permission manager at each read rather than stored in the row. That is why a
    // switch can change while the rows still compare equal in rebuild().
    case isConnectedRole: return m_permissions.selectedApps().contains(app.bundleID);
    case isRunningRole: return m_running.contains(app.bundleID);
    default: return {};
    }
}

QHash<int, QByteArray> AppConnectionsHubModel::roleNames() const {
    return {{nameRole, "name"},       {bundleIDRole, "bundleID"},       {categoryRole, "category"},
            {summaryRole, "summary"}, {isConnectedRole, "isConnected"}, {isRunningRole, "isRunning"}};
}

void AppConnectionsHubModel::setSearchText(const QString& text) {
    // Stops a two-way binding from echoing, and spares a rebuild. The text is kept untrimmed, so
    // the search field gets back exactly what was typed.
    if (text == m_searchText)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
    rebuild();
}

QString AppConnectionsHubModel::filterMode() const {
    return rawValue(m_filterMode);
}

void AppConnectionsHubModel::setFilterMode(const QString& mode) {
    const auto parsed = fromRawValue<AppFilterMode>(mode);
    // An unknown name is ignored, and choosing the current mode again does nothing.
    if (!parsed || *parsed == m_filterMode)
        return;
    m_filterMode = *parsed;
    Q_EMIT filterModeChanged();
    rebuild();
}

QStringList AppConnectionsHubModel::filterModes() const {
    QStringList modes;
    for (const char* mode : rawValues(AppFilterMode()))
        modes.append(mode);
    return modes;
}

// The first number is the size of the allow list itself. An allowed app that was not discovered
// counts here, though connectedApps leaves it out.
QString AppConnectionsHubModel::counterText() const {
    return QString("%1 CONNECTED · %2 APPS ON MAC")
        .arg(m_permissions.selectedApps().size())
        .arg(m_permissions.discoveredMacApps().size());
}

QVariantList AppConnectionsHubModel::connectedApps() const {
    QVariantList apps;
    // Walks the discovered list rather than the allowed set, which has no order and holds no
    // names.
    for (const DiscoveredMacApp& app : m_permissions.discoveredMacApps()) {
        if (m_permissions.selectedApps().contains(app.bundleID))
            apps.append(QVariantMap{{"bundleID", app.bundleID}, {"name", app.name}});
    }
    return apps;
}

QString AppConnectionsHubModel::status() const {
    return m_permissions.lastAppInspectionStatus();
}

void AppConnectionsHubModel::setConnected(const QString& bundleID, bool isConnected) {
    m_permissions.setBundleAllowed(isConnected, bundleID);
}

void AppConnectionsHubModel::lookInto(const QString& bundleID) {
    act(bundleID, "inspect", "Look into ");
}

void AppConnectionsHubModel::control(const QString& bundleID) {
    act(bundleID, "open", "Control ");
}

void AppConnectionsHubModel::rescan() {
    m_permissions.refreshInstalledMacApps();
}

void AppConnectionsHubModel::dismissStatus() {
    m_permissions.setLastAppInspectionStatus({});
}

void AppConnectionsHubModel::act(const QString& bundleID, const QString& action, const QString& prompt) {
    const auto app = m_permissions.discovered(bundleID);
    if (!app)
        return;
    // The app is allowed before the action starts, and an app already allowed is not written
    // again.
    if (!m_permissions.selectedApps().contains(bundleID))
        m_permissions.setBundleAllowed(true, bundleID);
    // By identifier, so that an app is never taken for another of a like name; and the prompt names no content, so
    // that no runner reads it as something to write.
    runAction(m_controller, {.appName = bundleID, .action = action}, prompt + app->name, this, [this] {
        // The action may have opened a window, so the windows are looked at anew before the badges
        // are refreshed.
        refreshRunning();
        rebuild();
    });
}

void AppConnectionsHubModel::refreshRunning() {
    // Cleared first, so when the windows cannot be listed no app is marked as running, rather than
    // keeping marks from an earlier look.
    m_running.clear();
    const auto windows = m_windows.list();
    if (!windows)
        return;
    for (const DiscoveredMacApp& app : m_permissions.discoveredMacApps()) {
        // One window is enough to count as running; an app with no window gets no badge.
        if (std::ranges::any_of(*windows, [&](const DesktopWindow& window) { return RunningApps::owns(app, window); }))
            m_running.insert(app.bundleID);
    }
}

void AppConnectionsHubModel::rebuild() {
    auto rows =
        filteredApps(m_permissions.discoveredMacApps(), m_permissions.selectedApps(), m_filterMode, m_searchText);
    // A reset would make the views drop their position and selection, so it is kept for rows that
    // really differ.
    if (rows == m_rows) {
        // Only the switches or the badges changed: the table keeps its place.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {isConnectedRole, isRunningRole});
    } else {
        // The rows may be replaced only between these two calls, or the views would read a list
        // that no longer fits their indexes.
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    // Sent in both cases, because the counter and the connected apps depend on the whole lists and
    // can change while the visible rows do not.
    Q_EMIT appsChanged();
}
