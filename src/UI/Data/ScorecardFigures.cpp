/*
 * Turns a scorecard's raw counts into optional percentages, a verdict and the strings that show
 * them. The three rates all go through percent, where a total below one becomes an empty optional
 * that the verdict and the text functions treat as unmeasured. The Mac control rate is worked out
 * here too, but does not enter the verdict.
 */
#include "UI/Data/ScorecardFigures.h"

#include "Support/Text.h"

namespace {

constexpr double target = 90;
constexpr auto dash = "—";

} // namespace

std::optional<double> ScorecardFigures::percent(qint64 part, qint64 total) {
    // Returning early also keeps the division below from a zero total. 17 of 20 gives 85.
    if (total < 1)
        return std::nullopt;
    return static_cast<double>(part) / static_cast<double>(total) * 100;
}

std::optional<double> ScorecardFigures::toolCallRate(const ModelVersionScorecard& card) {
    return percent(card.toolCallsValidJSON, card.toolCallsTotal);
}

std::optional<double> ScorecardFigures::folderSortRate(const ModelVersionScorecard& card) {
    return percent(card.folderSortsAcceptedWithoutUndo, card.folderSortsTotal);
}

std::optional<double> ScorecardFigures::macControlRate(const ModelVersionScorecard& card) {
    return percent(card.macControlFirstTrySuccesses, card.macControlAttempts);
}

ScorecardFigures::Verdict ScorecardFigures::verdict(const ModelVersionScorecard& card) {
    const auto tools = toolCallRate(card);
    const auto sorts = folderSortRate(card);
    if (!tools && !sorts)
        return Verdict::none;
    // A missing rate stands in as exactly 90, which is not below the target, so the measured one
    // decides alone. Tools at 95 without sorts meet the target; sorts at 89.9 beside them would
    // not.
    return tools.value_or(target) < target || sorts.value_or(target) < target ? Verdict::belowTarget
                                                                              : Verdict::targetMet;
}

QString ScorecardFigures::verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::targetMet: return "≥90% Production Target Met";
    case Verdict::belowTarget: return "Below 90% · LoRA Recommended";
    case Verdict::none: break;
    }
    return {};
}

QString ScorecardFigures::barText(std::optional<double> percent) {
    // Padding to five characters lines up the column: "85.0" gets a leading space, "100.0" fills
    // it.
    return percent ? Text::fixed(*percent, 1).rightJustified(5) + '%' : dash;
}

QString ScorecardFigures::roundedText(std::optional<double> percent) {
    // As printf's "%.0f" would, in any locale: a half goes to the even neighbour, so 12.5 reads 12%.
    return percent ? Text::fixed(*percent, 0) + '%' : dash;
}

QString ScorecardFigures::latencyText(const ModelVersionScorecard& card) {
    return card.latencySamplesCount > 0 ? QString::number(card.averageFirstTokenLatencyMs) : dash;
}
