#include "Pipeline/Routes/StandardRoutes.h"

#include "Pipeline/Routes/GroundingRoute.h"
#include "Tools/Web/WebGroundingService.h"

Routes standardRoutes([[maybe_unused]] AppState& state) {
    Routes routes;
    // Web and weather
    routes.push_back(std::make_unique<GroundingRoute>(WebGroundingService::shared()));

    // Photos

    // The file organizer

    // The call preview

    // The navigator

    // A 3D scene

    // A chart or table

    // An app action

    return routes;
}
