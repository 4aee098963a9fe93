#pragma once

#include "Tools/Apps/AccessibleApp.h"

#include <QAbstractListModel>
#include <QSet>
#include <QtQml/qqmlregistration.h>

class DesktopWindows;
class MacAppControllerService;
class PermissionManager;

/// Which of the discovered apps the table lists.
enum class AppFilterMode { allInstalled, connectedOnly, otherApps };

constexpr auto rawValues(AppFilterMode) {
    return std::array{"All Installed Apps", "Connected Only", "Other Mac Apps"};
}

/// The rows of the table: the discovered apps that pass the filter and whose name, identifier or category holds the
/// search text, in the order in which they were discovered.
QList<DiscoveredMacApp> filteredApps(const QList<DiscoveredMacApp>& apps, const QSet<QString>& connected,
                                     AppFilterMode mode, const QString& searchText);

/// The searchable table of every installed app, where apps are connected, looked into and brought to the front.
class AppConnectionsHubModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows it")

    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString filterMode READ filterMode WRITE setFilterMode NOTIFY filterModeChanged)
    Q_PROPERTY(QStringList filterModes READ filterModes CONSTANT)
    /// "3 CONNECTED · 57 APPS ON MAC", whatever the search and the filter.
    Q_PROPERTY(QString counterText READ counterText NOTIFY appsChanged)
    /// The connected apps that were discovered, as `bundleID` and `name`.
    Q_PROPERTY(QVariantList connectedApps READ connectedApps NOTIFY appsChanged)
    /// What the last app action came to; empty when there is nothing to show.
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    enum Role { nameRole = Qt::UserRole + 1, bundleIDRole, categoryRole, summaryRole, isConnectedRole, isRunningRole };

    AppConnectionsHubModel(PermissionManager& permissions, MacAppControllerService& controller,
                           const DesktopWindows& windows, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString filterMode() const;
    void setFilterMode(const QString& mode);
    QStringList filterModes() const;
    QString counterText() const;
    QVariantList connectedApps() const;
    QString status() const;

    Q_INVOKABLE void setConnected(const QString& bundleID, bool isConnected);
    /// Connects the app, and has its run state and windows reported in the status line.
    Q_INVOKABLE void lookInto(const QString& bundleID);
    /// Connects the app, and brings it to the front.
    Q_INVOKABLE void control(const QString& bundleID);
    Q_INVOKABLE void rescan();
    Q_INVOKABLE void dismissStatus();

Q_SIGNALS:
    void searchTextChanged();
    void filterModeChanged();
    void appsChanged();
    void statusChanged();

private:
    void act(const QString& bundleID, const QString& action, const QString& prompt);
    void refreshRunning();
    void rebuild();

    PermissionManager& m_permissions;
    MacAppControllerService& m_controller;
    const DesktopWindows& m_windows;
    QString m_searchText;
    AppFilterMode m_filterMode = AppFilterMode::allInstalled;
    QList<DiscoveredMacApp> m_rows;
    QSet<QString> m_running; ///< Bundle identifiers, as of the last look at the windows.
};
