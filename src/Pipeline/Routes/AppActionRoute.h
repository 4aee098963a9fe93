#pragma once

#include "Pipeline/Route.h"

class MacAppControllerService;

/// Carries out the app action that a request asks for, and keeps one that waits for "Allow & Run", whoever asked for
/// it.
class AppActionRoute : public QObject, public Route {
public:
    AppActionRoute(MacAppControllerService& controller, AppState& state);

    void turnBegan(const Turn& turn) override;
    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;
    std::optional<QString> grantPendingPermission() override;
    QCoro::Task<> resume(Turn& turn) override;

private:
    QCoro::Task<> carryOut(Turn& turn, AutomationCommand command);

    MacAppControllerService& m_controller;
    AppState& m_state;
    PendingPermissionRequest m_granted;
};
