/*
 * Finds the address of each outside service and refuses one that does not pass that service's
 * test. entry() pairs a public address with the test, root() picks the address in force, and url()
 * and isVendorAddress() build on root(). Nothing is cached: the environment and the defaults are
 * read on each call.
 */
#include "Settings/ServiceAddresses.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/Log.h"

LOG_CATEGORY(lcAddresses, "addresses")

namespace {

// The test applies to whichever address is chosen, a configured one as much as the public one.
struct Entry {
    const char* publicAddress;
    bool (*accepts)(const QUrl&);
};

bool isOnThisMachine(const QUrl& url) {
    return Url::isWeb(url) && Url::isLoopback(url);
}

// Services that are sent keys need the stricter isSafeForKeys, and the two speech services must be
// on this machine. The switch has no default, so compilers can warn when a new Service lacks a
// case.
Entry entry(Service service) {
    switch (service) {
    case Service::gemini: return {"https://generativelanguage.googleapis.com", Url::isSafeForKeys};
    case Service::anthropic: return {"https://api.anthropic.com", Url::isSafeForKeys};
    case Service::fish: return {"https://api.fish.audio", Url::isSafeForKeys};
    case Service::modelHub: return {"https://huggingface.co", Url::isWeb};
    case Service::forecast: return {"https://api.open-meteo.com", Url::isWeb};
    case Service::geocoding: return {"https://geocoding-api.open-meteo.com", Url::isWeb};
    case Service::places: return {"https://nominatim.openstreetmap.org", Url::isWeb};
    case Service::ipLocation: return {"https://ipapi.co", Url::isWeb};
    case Service::instantAnswers: return {"https://api.duckduckgo.com", Url::isWeb};
    case Service::webResults: return {"https://html.duckduckgo.com", Url::isWeb};
    case Service::encyclopedia: return {"https://en.wikipedia.org", Url::isWeb};
    case Service::kokoro: return {"http://127.0.0.1:8880", isOnThisMachine};
    case Service::backend: return {"", Url::isSafeForKeys};
    case Service::whisper: return {"", isOnThisMachine};
    }
    Q_UNREACHABLE();
}

} // namespace

const ServiceAddresses& ServiceAddresses::shared() {
    static const ServiceAddresses instance(Defaults::shared());
    return instance;
}

QByteArray ServiceAddresses::environmentVariable(Service service) {
    // For modelHub this gives VELMORA_URL_MODEL_HUB.
    return "VELMORA_URL_" + rawValue(service).toUpper().toLatin1();
}

std::optional<QUrl> ServiceAddresses::root(Service service) const {
    const auto [publicAddress, accepts] = entry(service);
    // The first text that is not blank decides; the later ones are not looked at.
    for (const QString& text : {qEnvironmentVariable(environmentVariable(service).constData()).trimmed(),
                                m_defaults.string(defaultsKey(service)).trimmed(), QString(publicAddress)}) {
        if (text.isEmpty())
            continue;
        if (const QUrl url(text); accepts(url))
            return url;
        qCWarning(lcAddresses).noquote() << "The address set for" << rawValue(service) << "is not safe to use";
        // A refused address ends the search instead of falling back to the public one: requests
        // must not quietly go somewhere other than where the user pointed them. If kokoro is set
        // to another machine, the service has no address at all.
        break;
    }
    return std::nullopt;
}

// This tells whether something is set, not whether root() accepts it. For a refused address it is
// true while url() returns an empty URL.
bool ServiceAddresses::isOverridden(Service service) const {
    return !qEnvironmentVariable(environmentVariable(service).constData()).trimmed().isEmpty() ||
           !m_defaults.string(defaultsKey(service)).trimmed().isEmpty();
}

QUrl ServiceAddresses::url(Service service, const QString& path, const Url::Query& query) const {
    const auto address = root(service);
    return address ? Url::appending(*address, path, query) : QUrl();
}

// The comparison uses the addresses in force, so an override of Gemini's or Anthropic's also moves
// the origin that counts as that vendor's.
bool ServiceAddresses::isVendorAddress(const QUrl& address) const {
    return Url::haveSameOrigin(address, url(Service::gemini, "/")) ||
           Url::haveSameOrigin(address, url(Service::anthropic, "/"));
}
