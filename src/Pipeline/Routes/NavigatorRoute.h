#pragma once

#include "Pipeline/Route.h"

class QuilloLaptopNavigatorService;

/// Tells the brain, and the card, what is open on the laptop.
class NavigatorRoute : public Route {
public:
    explicit NavigatorRoute(QuilloLaptopNavigatorService& navigator) : m_navigator(navigator) {}

    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;

private:
    QuilloLaptopNavigatorService& m_navigator;
};
