#pragma once

#include "UI/CommandBar/CommandBarModel.h"

/// The model of "CommandBar/CommandBarView" over the program's shared services, with all of its pills and cards.
std::unique_ptr<CommandBarModel> makeStandardBar(AppState& state);
