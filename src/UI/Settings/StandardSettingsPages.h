#pragma once

#include "UI/Settings/SettingsRootModel.h"

/// The settings window's model over the program's shared services, with every page.
std::unique_ptr<SettingsRootModel> makeStandardSettings(AppState& state);

/// Adds the program's pages; a factory may use the root's services and tell it what the user asks for.
void addStandardPages(SettingsRootModel& root);
