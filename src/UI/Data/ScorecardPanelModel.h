#pragma once

#include "Support/Observable.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class TrainingEvaluationLogger;

/// The instrument panel of the evaluation scorecards, with the export of the fine-tuning traces.
class ScorecardPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows it")
    Q_PROPERTY(QVariantList filterOptions READ filterOptions CONSTANT)
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    OBSERVABLE(QString, selectedModelFilter, setSelectedModelFilter, "all")
    OBSERVABLE_READONLY(QString, exportFeedback, setExportFeedback)
    OBSERVABLE_READONLY(bool, isExportFailure, setExportFailure, false)

public:
    /// Asks the user where to save, and answers with the chosen path or none.
    using SavePathAsker = std::function<void(std::function<void(std::optional<QString>)>)>;

    explicit ScorecardPanelModel(TrainingEvaluationLogger& logger, SavePathAsker askForPath = saveDialog());

    /// The desktop's save dialog. Under --snapshot it asks nothing, so the file goes to the default folder.
    static SavePathAsker saveDialog();

    QVariantList filterOptions() const;

    /// Each card: its identity, version pill, verdict, latency line and three bars.
    QVariantList cards() const;

    /// Asks where to write; a cancelled dialog writes to the default folder instead.
    Q_INVOKABLE void exportDataset();

Q_SIGNALS:
    void cardsChanged();

private:
    void exportTo(const std::optional<QString>& chosen);

    TrainingEvaluationLogger& m_logger;
    SavePathAsker m_askForPath;
};
