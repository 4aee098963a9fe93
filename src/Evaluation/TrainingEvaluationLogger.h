#pragma once

#include "Core/BrainTier.h"
#include "Evaluation/EvaluationRecords.h"
#include "Support/Result.h"

#include <QObject>

#include <functional>

class Defaults;

/// Keeps a scorecard for each model version, and the latest exchanges as a dataset for fine-tuning.
class TrainingEvaluationLogger : public QObject {
    Q_OBJECT

public:
    using VersionProvider = std::function<QString(BrainTier)>;

    /// For the save panel, which the view shows.
    static constexpr auto exportPanelTitle = "Export Fine-Tuning Dataset (.jsonl)";
    static constexpr auto exportFileName = "velmora_finetune_dataset.jsonl";

    /// With `usesDemoData`, an empty list is filled with examples and nothing is ever saved.
    explicit TrainingEvaluationLogger(Defaults& defaults, bool usesDemoData = false);
    static TrainingEvaluationLogger& shared();

    /// Tells the installed version of a tier's model. Without one, every model is at 1.0.0.
    void setVersionProvider(VersionProvider provider) { m_versionProvider = std::move(provider); }

    /// Newest first.
    const QList<ModelVersionScorecard>& scorecards() const { return m_scorecards; }

    /// Oldest first.
    const QList<FineTuningTraceEntry>& traces() const { return m_traces; }

    /// The path of the last export that was written.
    const std::optional<QString>& lastExportedURL() const { return m_lastExportedURL; }

    void recordToolCallEvaluation(BrainTier tier, const QString& prompt, const QString& rawToolPayload,
                                  bool isValidJSON, std::optional<qint64> firstTokenMs = {});
    void recordMacControlAttempt(BrainTier tier, bool succeededFirstTry);
    void recordFirstTokenLatency(BrainTier tier, qint64 milliseconds);
    void recordFolderSortingRun(BrainTier tier, const QString& mode, const QString& summary);
    void recordFolderSortingUndo(BrainTier tier);

    /// Writes one JSON line for each trace and returns the path.
    Result<QString> exportFineTuningDatasetJSONL(const QString& path = defaultExportPath());
    static QString defaultExportPath();

Q_SIGNALS:
    void changed();

private:
    ModelVersionScorecard& scorecard(BrainTier tier);
    void appendTrace(const ModelVersionScorecard& card, FineTuningTraceEntry trace);
    void save();

    Defaults& m_defaults;
    bool m_usesDemoData;
    VersionProvider m_versionProvider;
    QList<ModelVersionScorecard> m_scorecards;
    QList<FineTuningTraceEntry> m_traces;
    std::optional<QString> m_lastExportedURL;
};
