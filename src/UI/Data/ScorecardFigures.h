#pragma once

#include "Evaluation/EvaluationRecords.h"

#include <QString>

#include <optional>

/// How a scorecard reads. A rate with nothing behind it is no rate: it shows a dash and counts for no verdict.
namespace ScorecardFigures {

/// The share in percent, or none when nothing was attempted.
std::optional<double> percent(qint64 part, qint64 total);

std::optional<double> toolCallRate(const ModelVersionScorecard& card);
std::optional<double> folderSortRate(const ModelVersionScorecard& card);
std::optional<double> macControlRate(const ModelVersionScorecard& card);

enum class Verdict { none, targetMet, belowTarget };

/// Against the 90 % target, over tool calls and folder sorts; none while neither was attempted.
Verdict verdict(const ModelVersionScorecard& card);
QString verdictText(Verdict verdict);

/// " 85.0%", or "—".
QString barText(std::optional<double> percent);

/// "85%", or "—".
QString roundedText(std::optional<double> percent);

/// The mean first-token time in milliseconds, or "—" before the first sample.
QString latencyText(const ModelVersionScorecard& card);

} // namespace ScorecardFigures
