#pragma once

#include "Brain/Local/ModelVersion.h"
#include "Brain/Local/OTAProgressState.h"
#include "Support/HttpClient.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QDateTime>

class AppSettings;
class Confirmer;
class Defaults;
class LocalLLMService;
class ModelStore;
class SupabaseConfig;
class TrainingEvaluationLogger;

/// Knows the version of each brain, and brings installed local brains up to the one that the backend publishes.
class ModelRegistryAndUpdateService : public QObject {
    Q_OBJECT
    OBSERVABLE(OTAProgressState, otaState, setOtaState)
    OBSERVABLE_READONLY(QDateTime, lastCheck, setLastCheck)

public:
    ModelRegistryAndUpdateService(Defaults& defaults, const AppSettings& settings, const SupabaseConfig& backend,
                                  HttpClient& http, const Confirmer& confirmer, ModelStore& store,
                                  LocalLLMService& local, TrainingEvaluationLogger& logger);
    ~ModelRegistryAndUpdateService() override;
    static ModelRegistryAndUpdateService& shared();

    QString versionString(BrainTier tier) const;

    /// Those of the installed version; empty before the first update.
    QString releaseNotes(BrainTier tier) const;

    /// A check that the user did not ask for shows no alert, and no state unless it applies an update.
    QCoro::Task<> checkForBrainUpdates(bool userInitiated);

Q_SIGNALS:
    void versionsChanged();

private:
    QCoro::Task<Result<QJsonArray>> readTable(std::stop_token stop);
    QList<ModelVersion> newerVersions(const QJsonArray& rows) const;
    QCoro::Task<> offer(QList<ModelVersion> updates, bool userInitiated, std::stop_token stop);
    QCoro::Task<Result<>> apply(ModelVersion update, std::stop_token stop);
    void show(OTAProgressState::Kind kind, const ModelVersion& update, double fraction = 0);
    void recordInstalled(BrainTier tier, const std::optional<ModelVersion>& update);

    Defaults& m_defaults;
    const AppSettings& m_settings;
    const SupabaseConfig& m_backend;
    HttpClient& m_http;
    const Confirmer& m_confirmer;
    ModelStore& m_store;
    LocalLLMService& m_local;
    TrainingEvaluationLogger& m_logger;
    bool m_isUpdating = false; ///< A check has its rows and is offering or applying them.
    StopScope m_check;
};
