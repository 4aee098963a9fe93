#pragma once

#include "Tools/Visuals/VisualSpecs.h"

/// Made-up figures, for demonstrations and screenshots only.
namespace DemoCharts {

InteractiveChartSpec brainBenchmark();
InteractiveChartSpec quarters(const QString& title);

} // namespace DemoCharts
