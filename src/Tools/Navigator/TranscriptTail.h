#pragma once

#include "Tools/Navigator/LaptopNavigationReport.h"

/// What the end of a transcript says about its session; the identifier, title and process are left empty.
AntigravitySessionStatus parseTranscriptTail(const QString& path, bool isLiveProcess);
