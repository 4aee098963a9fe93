#pragma once

#include "Pipeline/Route.h"

/// Shows the 3D model that the request asks for, or that the reply describes.
class SceneRoute : public Route {
public:
    bool matches(const Turn& turn) const override;
    QCoro::Task<> run(Turn& turn) override;
    QCoro::Task<> afterReply(Turn& turn, QString reply) override;
};
