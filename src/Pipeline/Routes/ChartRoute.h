#pragma once

#include "Pipeline/Route.h"
#include "Tools/Visuals/InteractiveVisualsService.h"

/// Charts what the request itself holds, and afterwards shows the reply's tables and chart.
class ChartRoute : public Route {
public:
    explicit ChartRoute(InteractiveVisualsService visuals) : m_visuals(visuals) {}

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;
    QCoro::Task<> afterReply(Turn& turn, QString reply) override;

private:
    InteractiveVisualsService m_visuals;
};
