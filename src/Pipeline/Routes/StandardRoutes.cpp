/*
 * Assembles the routes over the shared services. Their order matters, because they work on one
 * turn: prompt blocks are appended in this order, and the first images offered are the ones kept.
 * The app action comes last, so that an earlier route such as NavigatorRoute can call
 * skipAppAction() in time.
 */
#include "Pipeline/Routes/StandardRoutes.h"

#include "Core/LaunchFlags.h"
#include "Pipeline/Routes/AppActionRoute.h"
#include "Pipeline/Routes/CallPreviewRoute.h"
#include "Pipeline/Routes/ChartRoute.h"
#include "Pipeline/Routes/FileOrganizerRoute.h"
#include "Pipeline/Routes/GroundingRoute.h"
#include "Pipeline/Routes/NavigatorRoute.h"
#include "Pipeline/Routes/PhotoRoute.h"
#include "Pipeline/Routes/SceneRoute.h"
#include "Settings/AppSettings.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "Tools/Calls/CloudCallerAgentService.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"
#include "Tools/Web/WebGroundingService.h"

// The state must outlive the routes that hold it. Call this once for a state, since constructing a
// FileOrganizerRoute connects the organizer to that state, and a second call would deliver its
// updates twice.
Routes standardRoutes(AppState& state) {
    Routes routes;
    // Web and weather
    routes.push_back(std::make_unique<GroundingRoute>(WebGroundingService::shared(), AppSettings::shared()));

    // Photos
    routes.push_back(std::make_unique<PhotoRoute>());

    // The file organizer
    routes.push_back(std::make_unique<FileOrganizerRoute>(FileOrganizerService::shared(), state));

    // The call preview
    routes.push_back(std::make_unique<CallPreviewRoute>(CloudCallerAgentService::shared(), state));

    // The navigator
    routes.push_back(std::make_unique<NavigatorRoute>(QuilloLaptopNavigatorService::shared()));

    // A 3D scene
    routes.push_back(std::make_unique<SceneRoute>());

    // A chart or table
    routes.push_back(std::make_unique<ChartRoute>(InteractiveVisualsService(LaunchFlags::current().usesDemoData())));

    // An app action
    routes.push_back(std::make_unique<AppActionRoute>(MacAppControllerService::shared(), state));

    return routes;
}
