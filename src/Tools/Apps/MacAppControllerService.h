#pragma once

#include "Support/StopScope.h"
#include "Tools/Apps/AppRunners.h"
#include "Tools/Apps/CountdownTimers.h"
#include "Tools/Apps/PermissionManager.h"

/// The one gate through which the assistant drives other apps.
class MacAppControllerService : public QObject {
    Q_OBJECT

    /// The request of the running turn, or of the last one.
    OBSERVABLE(QString, activeUserPrompt, setActiveUserPrompt)

public:
    MacAppControllerService(PermissionManager& permissions, AppFacilities facilities);
    static MacAppControllerService& shared();

    /// The app action that a sentence asks for, if any.
    std::optional<AutomationCommand> detectCommand(const QString& request) const;

    /// Runs the action when its app is allowed. Otherwise nothing is done, and `permissionBlocked` is emitted before
    /// this returns. Stopping ends the wait, but does not undo what was begun.
    QCoro::Task<ExecutionOutcome> execute(AutomationCommand command, QString originalPrompt = {},
                                          std::stop_token stop = {});

    PermissionManager& permissions() const { return m_permissions; }
    const CountdownTimers& timers() const { return m_timers; }

Q_SIGNALS:
    void permissionBlocked(const PendingPermissionRequest& request);

private:
    ExecutionOutcome holdBack(const AutomationCommand& command, const AccessibleApp& app, const QString& prompt);
    QCoro::Task<ExecutionOutcome> performAuthorized(AppAction action);
    QCoro::Task<> announce(QString timerLabel);

    PermissionManager& m_permissions;
    AppFacilities m_facilities;
    CountdownTimers m_timers;
    quint64 m_statusTurn = 0; ///< The newest action that sets the status; an older one that ends later keeps quiet.
    StopScope m_lifetime;
};
