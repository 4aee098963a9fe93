#pragma once

#include "Brain/Router/CloudLLMRouterService.h"
#include "Brain/Router/NativeApi.h"

/// One request on its way through the router's backends. It stops, recording nothing, when its stream is dropped or
/// the router dies.
class CloudRoute {
public:
    static QCoro::Task<> start(CloudLLMRouterService* router, BrainRequest request, StreamWriter<BrainEvent> writer);

private:
    /// Gives the reply once it is on the stream.
    using Reply = QCoro::Task<Result<QString>>;
    using Backend = std::function<Reply()>;

    CloudRoute(CloudLLMRouterService& router, BrainRequest request, StreamWriter<BrainEvent> writer,
               std::stop_token stop);

    QCoro::Task<> answer();
    void announce();
    void startCallPreview();
    QList<Backend> cloudBackends();
    QCoro::Task<bool> endsWith(Backend backend);

    Reply runNative(NativeApi api);
    Reply runNativeToolRound(NativeApi api, QString model, NativePrompt prompt, ToolCall call);
    Reply runCloudStream(ChatEndpoint endpoint);
    Reply collectLocalStream(CloudLLMRouterService::WarmBrain warm);
    Reply deliver(QString text, std::chrono::milliseconds pace = std::chrono::milliseconds(10));

    QString systemPrompt(bool toolsOffered) const;
    bool isSkerra() const { return m_tier == BrainTier::skerra; }

    CloudLLMRouterService& m_router;
    const CloudLLMRouterService::Collaborators& m_with;
    const BrainRequest m_request;
    const StreamWriter<BrainEvent> m_writer;
    const std::stop_token m_stop;
    const BrainTier m_tier;
    const CloudModelConfig m_config;
    const QString m_secondBrainContext;
    BrainTier m_answeringTier = m_tier;
    std::optional<Failure> m_lastError;
    bool m_hasShownWords = false;
};
