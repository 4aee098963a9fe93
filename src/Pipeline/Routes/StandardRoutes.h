#pragma once

#include "Pipeline/Route.h"

/// The program's routes over its shared services, in the order in which they run.
Routes standardRoutes(AppState& state);
