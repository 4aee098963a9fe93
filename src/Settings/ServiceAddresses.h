#pragma once

#include "Support/RawValue.h"
#include "Support/Url.h"

class Defaults;

enum class Service {
    gemini,
    anthropic,
    fish,
    modelHub,
    forecast,
    geocoding,
    places,
    ipLocation,
    instantAnswers,
    webResults,
    encyclopedia,
    kokoro,
    backend,
    whisper,
};

constexpr auto rawValues(Service) {
    return std::array{"gemini",       "anthropic", "fish",        "model_hub",       "forecast",
                      "geocoding",    "places",    "ip_location", "instant_answers", "web_results",
                      "encyclopedia", "kokoro",    "backend",     "whisper"};
}

/// Where the outside services are: $VELMORA_URL_<NAME>, else the default "velmora.url.<name>", else the public address.
class ServiceAddresses {
public:
    explicit ServiceAddresses(const Defaults& defaults) : m_defaults(defaults) {}
    static const ServiceAddresses& shared();

    /// Nothing when the service has no address, or has one that its keys or the user's voice must not go to.
    std::optional<QUrl> root(Service service) const;

    /// The root with the path and the query appended; without a root, an empty URL that no request accepts.
    QUrl url(Service service, const QString& path, const Url::Query& query = {}) const;

    /// Whether an address is set for the service, in the environment or the defaults, in place of its public one.
    bool isOverridden(Service service) const;

    /// Whether the address is on Gemini's or Anthropic's origin, where only that vendor's own key may go.
    bool isVendorAddress(const QUrl& address) const;

    static QString defaultsKey(Service service) { return "velmora.url." + rawValue(service); }
    static QByteArray environmentVariable(Service service);

private:
    const Defaults& m_defaults;
};
