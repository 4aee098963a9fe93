#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

/// How well one version of one model has done its work.
struct ModelVersionScorecard {
    QString modelID; ///< "velmora_nimbel".
    QString displayName;
    QString version; ///< Without a leading "v".
    qint64 totalEvaluatedTasks = 0;
    qint64 toolCallsTotal = 0;
    qint64 toolCallsValidJSON = 0;
    qint64 folderSortsTotal = 0;
    qint64 folderSortsAcceptedWithoutUndo = 0;
    qint64 macControlAttempts = 0;
    qint64 macControlFirstTrySuccesses = 0;
    qint64 latencySamplesCount = 0;
    qint64 averageFirstTokenLatencyMs = 0; ///< Means nothing while there is no sample.

    QString id() const { return modelID + '@' + version; }
    void addLatencySample(qint64 milliseconds);

    QJsonObject toJson() const;
    static std::optional<ModelVersionScorecard> fromJson(const QJsonObject& json);
    bool operator==(const ModelVersionScorecard&) const = default;
};

/// One exchange that a model could be fine-tuned on.
struct FineTuningTraceEntry {
    QString id = makeID();
    QString timestamp;
    QString modelID;
    QString modelVersion;
    QString taskCategory;
    QString userPrompt;
    QString assistantOutput;
    bool validJSONToolCall = true;
    bool acceptedWithoutUndo = true;
    bool firstTryMacControlSuccess = true;
    qint64 firstTokenLatencyMs = 0; ///< 0 when it was not measured.

    static QString makeID();

    /// Its line of the exported dataset.
    QJsonObject toDatasetExample() const;

    QJsonObject toJson() const;
    static std::optional<FineTuningTraceEntry> fromJson(const QJsonObject& json);
    bool operator==(const FineTuningTraceEntry&) const = default;
};
