#pragma once

#include "Brain/Local/SpeechModels.h"

#include <QObject>
#include <QVariantList>

/// The recognizer's model and the system voice as one thing to get: a line for each, and one button that gets both,
/// cancels them, or replaces a broken one. The first-run check and the bar's offer show it.
class SpeechModelsSetup : public QObject {
    Q_OBJECT
    /// One {id, text, tone, fraction, isBusy} map for each model; tone is "good", "busy", "broken" or "neutral".
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    /// "Get both (0.4 GB)", "Get again", "Cancel", or empty once both are there.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY changed)
    /// What the models do, by their names: "Parakeet writes what you say, and Piper speaks…".
    Q_PROPERTY(QString purpose READ purpose CONSTANT)

public:
    /// The catalogue's default recognizer and voice, whichever they are.
    explicit SpeechModelsSetup(SpeechModelStore& store,
                               QStringList ids = {SpeechModelCatalog::defaultRecognizer().id,
                                                  SpeechModelCatalog::defaultVoice().id},
                               QObject* parent = nullptr);

    QVariantList lines() const;
    QString actionTitle() const;
    bool isComplete() const;
    QString purpose() const;

    /// Whether any model is missing, failed or broken.
    bool needsDownload() const;
    /// The models still to get: missing, failed or broken.
    QList<SpeechModelSpec> wanted() const;

    Q_INVOKABLE void act();

Q_SIGNALS:
    void changed();
    /// A model has come, failed, broken or gone: not each step of its progress.
    void settled();

private:
    bool isBusy(const QString& id) const;
    /// Ready, failed, broken or missing, with why; nothing while it comes.
    using Settled = std::pair<ModelState::Kind, QString>;
    std::optional<Settled> settledState(const QString& id) const;

    SpeechModelStore& m_store;
    QStringList m_ids;
    QHash<QString, Settled> m_settled;
};
