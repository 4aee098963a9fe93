#pragma once

#include "Pipeline/Route.h"

class WebGroundingService;

/// Gives the brain, and the cards, live weather and web sources.
class GroundingRoute : public Route {
public:
    explicit GroundingRoute(const WebGroundingService& grounding) : m_grounding(grounding) {}

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;

private:
    const WebGroundingService& m_grounding;
};
