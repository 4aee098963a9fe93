/*
 * Feeds the scorecard panel with ready-made maps for its cards and filter, and runs the export of
 * the traces. Cards are built afresh from the logger at each read, so cardsChanged is all a view
 * needs to stay current. An export goes from exportDataset through the path asker to exportTo,
 * which leaves its outcome in exportFeedback and isExportFailure.
 */
#include "UI/Data/ScorecardPanelModel.h"

#include "Core/LaunchFlags.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "UI/Data/ScorecardFigures.h"

#include <QFileDialog>

namespace {

// The fraction runs from 0 to 1, so 85 percent gives 0.85, and is -1 when nothing was measured. An
// empty optional compares as less than 90, so an unmeasured bar does not meet the target either;
// isMeasured tells the two apart.
QVariantMap bar(const QString& label, std::optional<double> percent) {
    return {{"label", label},
            {"fraction", percent ? std::clamp(*percent / 100, 0.0, 1.0) : -1.0},
            {"text", ScorecardFigures::barText(percent)},
            {"isMeasured", percent.has_value()},
            {"meetsTarget", percent >= 90.0}};
}

QVariantMap cardEntry(const ModelVersionScorecard& card) {
    using namespace ScorecardFigures;
    // A card without a verdict gets an empty text and is not marked as below the target.
    const Verdict judged = verdict(card);
    return {{"id", card.id()},
            {"displayName", card.displayName},
            {"version", "v" + card.version},
            {"verdict", verdictText(judged)},
            {"isBelowTarget", judged == Verdict::belowTarget},
            {"latency", QString("First-Token: %1 ms · %2 tasks").arg(latencyText(card)).arg(card.totalEvaluatedTasks)},
            {"bars", QVariantList{bar("Tool-Call JSON Validity", toolCallRate(card)),
                                  bar("Folder & Website Sorting (No Undo)", folderSortRate(card)),
                                  bar("AppleScript / Mac Control 1st-Try", macControlRate(card))}}};
}

} // namespace

ScorecardPanelModel::ScorecardPanelModel(TrainingEvaluationLogger& logger, SavePathAsker askForPath)
    : m_logger(logger), m_askForPath(std::move(askForPath)) {
    connect(&logger, &TrainingEvaluationLogger::changed, this, &ScorecardPanelModel::cardsChanged);
    // The filter decides what cards() returns, so a new choice has to announce the cards as
    // changed too.
    connect(this, &ScorecardPanelModel::selectedModelFilterChanged, this, &ScorecardPanelModel::cardsChanged);
}

ScorecardPanelModel::SavePathAsker ScorecardPanelModel::saveDialog() {
    return [](std::function<void(std::optional<QString>)> answer) {
        // Here the answer comes before the asker returns; with a dialog it comes later, so callers
        // must cope with both.
        if (LaunchFlags::current().isSnapshot()) {
            answer(TrainingEvaluationLogger::defaultExportPath());
            return;
        }
        auto* dialog = new QFileDialog(nullptr, TrainingEvaluationLogger::exportPanelTitle, QDir::homePath());
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilters({"JSON Lines (*.jsonl *.json)", "Plain text (*.txt)"});
        dialog->selectFile(TrainingEvaluationLogger::exportFileName);
        // The dialog has no parent, so closing it is what frees it.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::ApplicationModal);
        // The signal comes for accepting and cancelling alike, so a cancelled dialog still
        // answers, with no path.
        QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
            const QStringList chosen = dialog->selectedFiles();
            answer(result == QDialog::Accepted && !chosen.isEmpty() ? std::optional(chosen.first()) : std::nullopt);
        });
        // This returns at once, and the answer arrives through the connection above, which must
        // therefore be made first.
        dialog->open();
    };
}

QVariantList ScorecardPanelModel::filterOptions() const {
    QVariantList options{QVariantMap{{"title", "All Brains (v1.0.0 vs v1.1.0)"}, {"value", "all"}}};
    // Each value must equal the modelID of the cards it stands for, since cards() compares the two
    // as plain text.
    for (const BrainTier tier : {BrainTier::nimbel, BrainTier::tovan, BrainTier::orvenn})
        options.append(QVariantMap{{"title", displayName(tier)}, {"value", "velmora_" + rawValue(tier)}});
    return options;
}

QVariantList ScorecardPanelModel::cards() const {
    QVariantList entries;
    for (const auto& card : m_logger.scorecards()) {
        if (m_selectedModelFilter == "all" || card.modelID == m_selectedModelFilter)
            entries.append(cardEntry(card));
    }
    return entries;
}

void ScorecardPanelModel::exportDataset() {
    // The model may be destroyed while the dialog is still open; the guarded pointer is then null
    // and the answer is dropped.
    QPointer self(this);
    m_askForPath([self](std::optional<QString> chosen) {
        if (self)
            self->exportTo(chosen);
    });
}

/// The chosen path is "Exported"; without one the traces still go to the default folder, and are "Saved".
void ScorecardPanelModel::exportTo(const std::optional<QString>& chosen) {
    const auto written =
        chosen ? m_logger.exportFineTuningDatasetJSONL(*chosen) : m_logger.exportFineTuningDatasetJSONL();
    setExportFailure(!written);
    if (!written)
        setExportFeedback("Export failed: " + written.error().message);
    else
        setExportFeedback((chosen ? "Exported " : "Saved ") + QFileInfo(*written).fileName());
}
