#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppConnectionsHubModel;
class AppSettings;
class DesktopWindows;
class MacAppControllerService;
class PermissionManager;

/// The file policies, as a picker offers them: `value` and `title`.
QVariantList filePolicyOptions();

/// The "App Permissions" page: the file policy, the core apps as a grid and as a list, and the table of all apps.
class AppPermissionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")

    Q_PROPERTY(QString filePolicy READ filePolicy WRITE setFilePolicy NOTIFY filePolicyChanged)
    Q_PROPERTY(QVariantList filePolicies READ filePolicies CONSTANT)
    /// The chosen policy's `symbol`, `isCautious`, `explanation` and `badge`.
    Q_PROPERTY(QVariantMap policyDetail READ policyDetail NOTIFY filePolicyChanged)
    /// The nine core apps, each with `bundleID`, `name`, `subtitle` and `isAllowed`.
    Q_PROPERTY(QVariantList coreApps READ coreApps NOTIFY appsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY appsChanged)
    Q_PROPERTY(AppConnectionsHubModel* hub READ hub CONSTANT)

public:
    AppPermissionsModel(AppSettings& settings, PermissionManager& permissions, MacAppControllerService& controller,
                        const DesktopWindows& windows, QObject* parent = nullptr);

    QString filePolicy() const;
    void setFilePolicy(const QString& policy);
    QVariantList filePolicies() const;
    QVariantMap policyDetail() const;
    QVariantList coreApps() const;
    QString countText() const;
    AppConnectionsHubModel* hub() const { return m_hub; }

    /// Reads the allow list again and rescans the installed apps, so that changes made meanwhile show.
    Q_INVOKABLE void pageShown();

    Q_INVOKABLE void setAllowed(const QString& bundleID, bool isAllowed);
    /// Leaves exactly the core apps allowed.
    Q_INVOKABLE void enableAll();
    /// Allows no app at all, core or not.
    Q_INVOKABLE void disableAll();

Q_SIGNALS:
    void filePolicyChanged();
    void appsChanged();

private:
    AppSettings& m_settings;
    PermissionManager& m_permissions;
    AppConnectionsHubModel* m_hub;
};
