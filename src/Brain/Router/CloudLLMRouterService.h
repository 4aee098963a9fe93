#pragma once

#include "Brain/Chat/ChatTurnRunner.h"
#include "Brain/Chat/ConversationMemory.h"
#include "Brain/Router/CannedReply.h"
#include "Brain/Router/CloudModelConfig.h"
#include "Core/AssistantBrain.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QDateTime>

class AppSettings;
class KeychainStore;
class ServiceAddresses;
class SupabaseConfig;

/// The brain of the two cloud tiers, and the brain of last resort: it tries the vendors' own APIs, an
/// OpenAI-compatible endpoint and a warm local brain, and else says that it is unavailable. Only a real answer ends
/// with `BrainEvent::answered`; the stream fails only when an answer breaks off after its first words.
class CloudLLMRouterService : public QObject, public AssistantBrain {
    Q_OBJECT
    OBSERVABLE_READONLY(QList<CloudModelConfig>, remoteConfigs, setRemoteConfigs, defaultCatalog())
    OBSERVABLE_READONLY(QDateTime, lastRegistrySync, setLastRegistrySync) ///< Invalid until an attempt has ended.
    OBSERVABLE_READONLY(bool, isSyncingRegistry, setSyncingRegistry, false)

public:
    /// Lets Quillo start the call preview for a request to phone and book.
    struct CallPreview {
        std::function<bool(const QString& userText)> isBooking;
        std::function<void(const QString& userText)> start;
    };

    struct Collaborators {
        const AppSettings& settings;
        const KeychainStore& keychain;
        const SupabaseConfig& config;
        const ServiceAddresses& addresses;
        HttpClient& http;
        ChatTurnRunner runner;
        CannedReply cannedReply = CannedReply();
        std::function<QString(const QString& userText)> secondBrainContext;
        std::optional<CallPreview> callPreview;
        bool mayUseLocalBrain = true;
        BrainPatience patience = BrainPatience::cloud();
    };

    struct WarmBrain {
        AssistantBrain* brain = nullptr;
        BrainTier tier = BrainTier::nimbel;
    };

    explicit CloudLLMRouterService(Collaborators collaborators) : m_with(std::move(collaborators)) {}
    static CloudLLMRouterService& shared();

    /// The provider gives the local brain while its server is running, and must never start it. Whoever sets one
    /// clears it before that brain dies.
    void setWarmBrainProvider(std::function<std::optional<WarmBrain>()> provider) { m_warmBrain = std::move(provider); }

    Stream<BrainEvent> respond(BrainRequest request) override;
    bool isAvailable() const override;

    static const QList<CloudModelConfig>& defaultCatalog() { return CloudModelConfig::defaultCatalog(); }
    CloudModelConfig skerraConfig() const;
    QList<CloudModelConfig> tier3SubModels() const;

    /// The sub-model that answers for Quillo.
    CloudModelConfig quilloConfig() const;

    /// Replaces the table with the backend's, if that has rows and all are valid.
    QCoro::Task<> refreshRemoteRegistry();

private:
    friend class CloudRoute;

    std::optional<WarmBrain> warmBrain() const;

    Collaborators m_with;
    std::function<std::optional<WarmBrain>()> m_warmBrain;
    ConversationMemory m_memory;
    StopScope m_lifetime;
};
