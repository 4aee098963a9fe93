#pragma once

#include "Core/AssistantBrain.h"

#include <QObject>

class AppSettings;
class CloudLLMRouterService;
class LocalLLMService;
class ModelRegistryAndUpdateService;
class ModelStore;

/// Answers for every tier: with the selected brain if it can, else with another installed one, else from the cloud.
class BrainManager : public QObject, public AssistantBrain {
    Q_OBJECT
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY statusChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusChanged)

public:
    BrainManager(AppSettings& settings, const ModelStore& store, LocalLLMService& local, CloudLLMRouterService& cloud,
                 const ModelRegistryAndUpdateService& registry);
    ~BrainManager() override;
    static BrainManager& shared();

    AppSettings& settings() const { return m_settings; }
    LocalLLMService& local() const { return m_local; }

    /// Does nothing for a cloud tier that is not configured.
    void select(BrainTier tier);

    /// Tovan or Nimbel: whichever is installed, else the one that suits the machine's memory.
    BrainTier bestFallbackLocalTier() const;

    /// "Velmora Nimbel v1.0.0", followed by what keeps the selected brain from answering.
    QString statusLine() const;

    Stream<BrainEvent> respond(BrainRequest request) override;

    /// Whether the selected brain itself can answer.
    bool isAvailable() const override;

    /// Wakes the local tier that would answer, if one would.
    void prewarm() override;

    /// While the selected local brain cannot answer: another installed one, else the cloud brain, when either can.
    std::optional<StandIn> standIn() const override;

    /// For quitting: the model server is gone when this returns.
    void shutDown();

Q_SIGNALS:
    /// `statusLine` or `isAvailable` may have changed.
    void statusChanged();

private:
    bool canAnswer(BrainTier tier) const;
    std::optional<BrainTier> answeringLocalTier() const;
    QString obstacle(BrainTier tier) const;
    std::optional<QString> cloudStandInName() const;

    AppSettings& m_settings;
    const ModelStore& m_store;
    LocalLLMService& m_local;
    CloudLLMRouterService& m_cloud;
    const ModelRegistryAndUpdateService& m_registry;
};
