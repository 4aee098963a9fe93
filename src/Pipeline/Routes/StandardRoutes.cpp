#include "Pipeline/Routes/StandardRoutes.h"

#include "Pipeline/Routes/AppActionRoute.h"
#include "Pipeline/Routes/GroundingRoute.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Web/WebGroundingService.h"

Routes standardRoutes(AppState& state) {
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
    routes.push_back(std::make_unique<AppActionRoute>(MacAppControllerService::shared(), state));

    return routes;
}
