#pragma once

#include "Cloud/AppVersionChecker.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QDateTime>

class Confirmer;
class Workspace;

struct UpdateState {
    /// `cannotOpen`: the check worked and found a newer release, but its installer cannot be handed to the browser.
    enum class Kind { idle, checking, upToDate, available, failed, cannotOpen };

    Kind kind = Kind::idle;
    QString message;            ///< Why it `failed`, or why the release `cannotOpen`.
    bool isUnavailable = false; ///< It `failed` because this build has no backend to ask, not because a check broke.

    bool operator==(const UpdateState&) const = default;
};

/// Tells the user of a newer release and hands its address to the browser. It never downloads or runs anything.
class AppUpdateService : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(UpdateState, state, setState)
    OBSERVABLE_READONLY(std::optional<AppVersionRecord>, availableUpdate, setAvailableUpdate)
    OBSERVABLE_READONLY(QDateTime, lastCheckedAt, setLastCheckedAt)

public:
    /// Without a workspace the hand-off opens nothing, as the screenshots need.
    AppUpdateService(SupabaseAppVersionChecker checker, const Deployment& deployment, Confirmer& confirmer,
                     Workspace* workspace);
    static AppUpdateService& shared();

    QString currentVersion() const { return m_currentVersion; }
    QString currentBuild() const { return m_currentBuild; }
    QString formattedCurrentVersionLabel() const;

    /// A check that fails keeps the release that was known.
    QCoro::Task<> checkForUpdates(bool userInitiated);
    void checkOnLaunch() { checkForUpdates(false); }

    /// Checks, and tells the outcome in an alert.
    QCoro::Task<> checkForUpdatesFromMenu();

    QCoro::Task<> downloadInstallAndRelaunch();
    void previewAvailableUpdate(const QString& version, const QString& build, const QString& notes);

private:
    void failHandOff(const QString& message);
    static bool isSecureInstaller(const QString& address);

    SupabaseAppVersionChecker m_checker;
    Confirmer& m_confirmer;
    Workspace* m_workspace;
    QString m_currentVersion;
    QString m_currentBuild;
    StopScope m_check;
    StopScope m_menuCheck;
    StopScope m_lifetime;
};
