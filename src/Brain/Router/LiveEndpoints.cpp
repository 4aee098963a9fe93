/*
 * Picks address, key and model for an OpenAI-compatible request from the user's settings. Each
 * helper gives nothing when its key is missing or unsuitable, and `resolveLiveEndpoint` takes the
 * first that fits.
 */
#include "Brain/Router/LiveEndpoints.h"

#include "Settings/AppSettings.h"
#include "Settings/ServiceAddresses.h"

std::optional<ChatEndpoint> LiveEndpoints::resolveLiveEndpoint(const CloudModelConfig& config) const {
    if (auto endpoint = anthropic(); endpoint && config.providerFormat == ProviderFormat::anthropic)
        return endpoint;
    if (auto endpoint = gemini(config); endpoint && config.providerFormat == ProviderFormat::gemini)
        return endpoint;
    if (auto endpoint = customRouter(config))
        return endpoint;
    // Reached by rows of any format: an OpenAI row without a usable router ends here and gets
    // "gemini-3.8-flash", since its own slug doesn't start with "gemini".
    return gemini(config);
}

std::optional<ChatEndpoint> LiveEndpoints::customRouter(const CloudModelConfig& config) const {
    const QString key = m_settings.quilloAPIKey().trimmed();
    // A key that belongs to Google or Anthropic is refused here, or it would be sent to the
    // router's address.
    if (key.isEmpty() || AppSettings::isGoogleKey(key) || AppSettings::isAnthropicKey(key))
        return std::nullopt;

    QUrl address(m_settings.quilloBaseURL().trimmed());
    // The row's own address stands in only when the user has entered none.
    if (const QUrl listed(config.endpointURL); address.isEmpty() && config.speaksOpenAI() && Url::isSafeForKeys(listed))
        address = listed;
    if (!Url::isWeb(address) || m_addresses.isVendorAddress(address))
        return std::nullopt;

    // The user's model name wins over the row's.
    const QString model = m_settings.quilloModel().trimmed();
    return ChatEndpoint{address, key, model.isEmpty() ? config.internalModelSlug : model, m_googleProject};
}

std::optional<ChatEndpoint> LiveEndpoints::anthropic() const {
    const QString key = m_settings.activeAnthropicKey();
    if (key.isEmpty())
        return std::nullopt;
    return ChatEndpoint{m_addresses.url(Service::anthropic, "/v1"), key, "claude-3-5-haiku-latest", {}};
}

std::optional<ChatEndpoint> LiveEndpoints::gemini(const CloudModelConfig& config) const {
    const QString key = m_settings.activeGeminiKey();
    if (key.isEmpty())
        return std::nullopt;
    const QString model = config.internalModelSlug.startsWith("gemini") ? config.internalModelSlug : "gemini-3.8-flash";
    return ChatEndpoint{m_addresses.url(Service::gemini, "/v1beta/openai"), key, model, m_googleProject};
}
