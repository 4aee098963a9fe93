#pragma once

#include "Pipeline/Route.h"

class CloudCallerAgentService;

/// Starts the simulated booking call, whose card then plays in the bar while the brain answers.
class CallPreviewRoute : public Route {
public:
    CallPreviewRoute(CloudCallerAgentService& caller, AppState& state);

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;

private:
    CloudCallerAgentService& m_caller;
};
