#include "Pipeline/Routes/StandardRoutes.h"

Routes standardRoutes([[maybe_unused]] AppState& state) {
    Routes routes;
    // Web and weather

    // Photos

    // The file organizer

    // The call preview

    // The navigator

    // A 3D scene

    // A chart or table

    // An app action

    return routes;
}
