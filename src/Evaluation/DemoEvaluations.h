#pragma once

#include "Evaluation/EvaluationRecords.h"

/// What the scorecard pages show under --mock and --snapshot.
namespace DemoEvaluations {

QList<ModelVersionScorecard> scorecards();
QList<FineTuningTraceEntry> defaultBaselineTraces();

} // namespace DemoEvaluations
