#pragma once

#include "Pipeline/Route.h"

class AppSettings;
class WebGroundingService;

/// Gives the brain, and the cards, live weather and web sources. A turn for a brain on this machine asks the web only
/// when the mode or the words call for it.
class GroundingRoute : public Route {
public:
    GroundingRoute(const WebGroundingService& grounding, const AppSettings& settings)
        : m_grounding(grounding), m_settings(settings) {}

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;

private:
    const WebGroundingService& m_grounding;
    const AppSettings& m_settings;
};
