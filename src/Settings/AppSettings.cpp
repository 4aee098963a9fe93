/*
 * Loads the preferences over the defaults, repairs out-of-range values and decides which cloud key
 * or router is usable. Construction runs in a fixed order: the members load, normalizeLoadedValues
 * corrects them, a missing router address and model are filled in, and then the signals are
 * connected. Keys are not held as settings: they go to KeychainStore, with the typed text kept
 * beside them for the fields. The "configured" answers are computed afresh on each call, and
 * keysChanged tells their readers to ask again.
 */
#include "Settings/AppSettings.h"

#include "Platform/Deployment/Deployment.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/ProcessInstance.h"

#include <algorithm>

AppSettings::AppSettings(Defaults& defaults, KeychainStore& keychain, const SupabaseConfig& config,
                         const ServiceAddresses& addresses, const Deployment& deployment)
    : m_defaults(defaults), m_keychain(keychain), m_config(config), m_addresses(addresses) {
    normalizeLoadedValues(deployment);
    if (m_quilloBaseURL.isEmpty()) {
        const QString gemini = addresses.url(Service::gemini, "/v1beta/openai").toString();
        // An address set for Gemini, in the environment or the defaults, holds while it is set: stored as the user's
        // own router, it would outlive it.
        if (addresses.isOverridden(Service::gemini))
            m_quilloBaseURL = gemini;
        else
            setQuilloBaseURL(gemini);
    }
    // Unlike the overridden address above, this goes through the setter and is stored, so a
    // different default here would not reach a user who already has one.
    if (m_quilloModel.isEmpty())
        setQuilloModel("gemini-3.8-flash");

    // The item name is dropped, so a change to any secret in the store emits keysChanged, not just
    // the three keys exposed here.
    connect(&m_keychain, &KeychainStore::changed, this, &AppSettings::keysChanged);
    // isFishConfigured reads the first of these settings and hasCompleteRouter the other two. A
    // new setting that those answers depend on belongs in this list, or bound views go stale.
    for (const auto signal :
         {&AppSettings::fishModelIDChanged, &AppSettings::quilloBaseURLChanged, &AppSettings::quilloModelChanged})
        connect(this, signal, this, &AppSettings::keysChanged);
}

AppSettings& AppSettings::shared() {
    static auto& instance =
        makeProcessInstance<AppSettings>(Defaults::shared(), KeychainStore::shared(), SupabaseConfig::shared(),
                                         ServiceAddresses::shared(), Deployment::shared());
    return instance;
}

/// Changes memory only: what is stored stays until the setting is next assigned.
void AppSettings::normalizeLoadedValues(const Deployment& deployment) {
    // A stored rate of 3 is used as 1.5.
    m_speechRate = std::clamp(m_speechRate, 0.7, 1.5);
    m_voicePitchSemitones = std::clamp(m_voicePitchSemitones, -6.0, 6.0);
    m_voiceWarmth = std::clamp(m_voiceWarmth, -1.0, 1.0);
    // Zero counts as unset and becomes the neutral 1.0; clamping alone would make it 0.5, as it
    // does a stored 0.2.
    m_voiceExpressiveness = m_voiceExpressiveness == 0 ? 1.0 : std::clamp(m_voiceExpressiveness, 0.5, 1.5);
    m_voiceBlendMix = std::clamp(m_voiceBlendMix, 0.0, 0.5);
    m_selectedQuilloConfigID = "velmora-quillo-haiku-5-5";
    m_betaReviewWebhookURL = m_betaReviewWebhookURL.trimmed();
    // The order is the user's own address, the deployment's, then the environment's. A fallback
    // goes into the member only, so it is looked up again at the next start.
    if (m_betaReviewWebhookURL.isEmpty())
        m_betaReviewWebhookURL =
            deployment.string("VLGoogleSheetsWebhookURL").value_or(qEnvironmentVariable("GOOGLE_SHEETS_WEBHOOK_URL"));
}

/// The store holds the trimmed key; a field that is being edited must get its blanks back.
QString AppSettings::key(const QString& item) const {
    const QString stored = m_keychain.get(item).value_or(QString());
    const QString typed = m_typedKeys.value(item);
    // With "abc " typed and "abc" stored, the field gets "abc " back. If the store then takes
    // another value, the typed text no longer matches and the stored one wins. Callers that
    // inspect a key therefore trim it first.
    return typed.trimmed() == stored ? typed : stored;
}

void AppSettings::setKey(const QString& item, const QString& value) {
    // The typed text must be in place before the store is called: set() emits changed before it
    // returns, and views then read the key back through key().
    m_typedKeys.insert(item, value);
    m_keychain.set(value, item);
}

QString AppSettings::fishAPIKey() const {
    return key(KeychainItem::fishKey);
}

QString AppSettings::quilloAPIKey() const {
    return key(KeychainItem::routerKey);
}

QString AppSettings::geminiAPIKey() const {
    return key(KeychainItem::geminiKey);
}

void AppSettings::setFishAPIKey(const QString& key) {
    setKey(KeychainItem::fishKey, key);
}

void AppSettings::setQuilloAPIKey(const QString& key) {
    setKey(KeychainItem::routerKey, key);
}

void AppSettings::setGeminiAPIKey(const QString& key) {
    setKey(KeychainItem::geminiKey, key);
}

QString AppSettings::activeGeminiKey() const {
    if (const auto key = m_config.geminiAPIKey(); key && !key->isEmpty())
        return *key;
    // The prefix tests do not skip blanks, and the typed text may begin with one.
    const QString routerKey = quilloAPIKey().trimmed();
    return isGoogleKey(routerKey) ? routerKey : QString();
}

QString AppSettings::activeAnthropicKey() const {
    if (const auto key = m_config.anthropicAPIKey(); key && !key->isEmpty())
        return *key;
    const QString routerKey = quilloAPIKey().trimmed();
    return isAnthropicKey(routerKey) ? routerKey : QString();
}

bool AppSettings::isGoogleKey(const QString& key) {
    return key.startsWith("AIza") || key.startsWith("AQ.");
}

bool AppSettings::isAnthropicKey(const QString& key) {
    return key.startsWith("sk-ant");
}

bool AppSettings::isFishConfigured() const {
    return !fishAPIKey().isEmpty() && !m_fishModelID.isEmpty();
}

bool AppSettings::isSkerraAvailable() const {
    return !activeGeminiKey().isEmpty() || !activeAnthropicKey().isEmpty();
}

bool AppSettings::isQuilloConfigured() const {
    return isSkerraAvailable() || hasCompleteRouter();
}

std::optional<AppSettings::RouterProblem> AppSettings::routerProblem() const {
    const QString key = quilloAPIKey().trimmed();
    // A key in a vendor's form needs no router, so incomplete router fields are no problem then.
    if (key.isEmpty() || hasCompleteRouter() || isGoogleKey(key) || isAnthropicKey(key))
        return std::nullopt;
    const QUrl address(m_quilloBaseURL.trimmed());
    // An address typed without a scheme, such as "router/v1", ends up here, as does an empty one.
    if (!address.scheme().startsWith("http"))
        return RouterProblem{"router address", "The router's address must begin with https://."};
    if (m_addresses.isVendorAddress(address)) {
        return RouterProblem{"router address", "The router's address is " + address.host() +
                                                   ", a model maker's own, where a router key is never sent. Enter "
                                                   "your router's address."};
    }
    // With the key, the scheme and the vendor's origin ruled out above, a blank model is the one
    // condition of hasCompleteRouter left to fail. A condition added there needs its own answer
    // before this line.
    return RouterProblem{"target model", "The router needs a target model."};
}

/// The address that the router field starts out with is Gemini's, where a router key must not go.
bool AppSettings::hasCompleteRouter() const {
    const QUrl address(m_quilloBaseURL.trimmed());
    return address.scheme().startsWith("http") && !m_addresses.isVendorAddress(address) &&
           !quilloAPIKey().trimmed().isEmpty() && !m_quilloModel.trimmed().isEmpty();
}
