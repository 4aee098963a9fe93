#pragma once

#include "Pipeline/Route.h"

/// Finds the user's photos for the grid, and lets the brain see the first of them.
class PhotoRoute : public Route {
public:
    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;
};
