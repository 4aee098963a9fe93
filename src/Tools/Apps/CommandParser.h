#pragma once

#include "Tools/Apps/AutomationCommand.h"

/// Turns a sentence into at most one app action, by keywords alone.
namespace CommandParser {

/// The apps known by name come first, in a fixed order; then any installed app.
std::optional<AutomationCommand> detectCommand(const QString& request, const QList<DiscoveredMacApp>& installed);

/// "open", "quit" or "inspect" for an app that the request names together with a verb such as "open" or "switch to".
std::optional<AutomationCommand> detectGeneralCommand(const QString& request, const QList<DiscoveredMacApp>& installed);

} // namespace CommandParser
