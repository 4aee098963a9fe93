#pragma once

#include "Tools/Apps/AccessibleApp.h"

/// The core apps and then all others, each group by name. Clock and Terminal are always among the others.
QList<DiscoveredMacApp> discoverApps(const InstalledApps& installed);
