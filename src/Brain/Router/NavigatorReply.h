#pragma once

#include "Tools/Navigator/LaptopNavigationReport.h"

/// The navigator's report as an answer, for when no brain can give one.
QString navigatorReply(const LaptopNavigationReport& report);
