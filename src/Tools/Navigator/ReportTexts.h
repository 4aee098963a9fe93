#pragma once

#include "Tools/Navigator/LaptopNavigationReport.h"

/// Puts what the probes found into words.
namespace ReportTexts {

/// How the block for the brain begins.
inline constexpr QStringView telemetryMarker = u"[Quillo Laptop Navigator Telemetry";

/// One line, for the report's focus.
QString buildHeadline(const LaptopNavigationReport& report);
/// The headline and every record, whatever the focus.
QString buildLLMContextBlock(const LaptopNavigationReport& report);

/// "42.50%", or "Unknown".
QString percent(std::optional<double> value, int decimals = 2);

} // namespace ReportTexts
