#pragma once

#include "Brain/Chat/ChatTypes.h"
#include "Brain/Router/CloudModelConfig.h"

class AppSettings;
class ServiceAddresses;

/// Chooses the OpenAI-compatible endpoint for a model. A vendor's key goes only to that vendor; any other key goes
/// only to the router's address.
class LiveEndpoints {
public:
    LiveEndpoints(const AppSettings& settings, const ServiceAddresses& addresses, QString googleProject)
        : m_settings(settings), m_addresses(addresses), m_googleProject(std::move(googleProject)) {}

    /// The model's own vendor, else the user's router, else Gemini.
    std::optional<ChatEndpoint> resolveLiveEndpoint(const CloudModelConfig& config) const;

    std::optional<ChatEndpoint> customRouter(const CloudModelConfig& config) const;

private:
    std::optional<ChatEndpoint> anthropic() const;
    std::optional<ChatEndpoint> gemini(const CloudModelConfig& config) const;

    const AppSettings& m_settings;
    const ServiceAddresses& m_addresses;
    QString m_googleProject;
};
