/*
 * Answers where the backend is and which keys apply, and prepares requests for others to send.
 * Addresses come from ServiceAddresses and secrets from KeychainStore, the environment or the
 * deployment, looked up on each call, so a changed setting counts from the next request. The table
 * requests pass through tableRequest() and sign-in requests through authCall(); both give nothing
 * unless address and anon key are present.
 */
#include "Settings/SupabaseConfig.h"

#include "Platform/Deployment/Deployment.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Support/Log.h"

namespace {

// Applies to authCall() alone; table requests take their caller's timeout.
constexpr std::chrono::seconds authTimeout{12};

/// A value that begins with "$(" is a build variable that nobody expanded.
std::optional<QString> configured(const QString& text) {
    // "$(SUPABASE_ANON_KEY)" counts as missing, which lets the next source be tried.
    const QString value = text.trimmed();
    return value.isEmpty() || value.startsWith("$(") ? std::nullopt : std::optional(value);
}

} // namespace

const SupabaseConfig& SupabaseConfig::shared() {
    static const SupabaseConfig instance(ServiceAddresses::shared(), Deployment::shared(), KeychainStore::shared());
    return instance;
}

std::optional<QUrl> SupabaseConfig::baseURL() const {
    return m_addresses.root(Service::backend);
}

std::optional<QString> SupabaseConfig::anonKey() const {
    // Here the deployment comes before the environment; cloudKey() asks them in the opposite
    // order.
    if (auto key = configured(m_deployment.string("VLSupabaseAnonKey").value_or(QString())))
        return key;
    return configured(qEnvironmentVariable("SUPABASE_ANON_KEY"));
}

std::optional<QString> SupabaseConfig::geminiAPIKey() const {
    return cloudKey(KeychainItem::geminiKey, "GEMINI_API_KEY", "VLGeminiFallbackKey");
}

std::optional<QString> SupabaseConfig::anthropicAPIKey() const {
    return cloudKey(KeychainItem::anthropicKey, "ANTHROPIC_API_KEY", "VLAnthropicFallbackKey");
}

QStringList SupabaseConfig::secretVariables() {
    // Keep this in step with the variables that are read for secrets. The first three are read in
    // this class, the last by AppSettings for the review webhook.
    return {"GEMINI_API_KEY", "ANTHROPIC_API_KEY", "SUPABASE_ANON_KEY", "GOOGLE_SHEETS_WEBHOOK_URL"};
}

std::optional<QString> SupabaseConfig::googleCloudProjectNumber() const {
    if (auto number = configured(m_deployment.string("VLGoogleCloudProjectNumber").value_or(QString())))
        return number;
    return configured(qEnvironmentVariable("GOOGLE_CLOUD_PROJECT_NUMBER"));
}

std::optional<QString> SupabaseConfig::cloudKey(const QString& item, const char* variable,
                                                const QString& deploymentKey) const {
    // The user's own key wins. Until the keyring has been read, get() may miss it and a later
    // source answers instead; the store's changed signal is the cue to ask again.
    if (const QString stored = m_keychain.get(item).value_or(QString()).trimmed(); !stored.isEmpty())
        return stored;
    auto key = configured(qEnvironmentVariable(variable));
    if (!key)
        key = m_deployment.string(deploymentKey);
    // A stored key was already concealed by KeychainStore; one from the environment or the
    // deployment first turns up here.
    if (key)
        Log::conceal(*key);
    return key;
}

std::optional<HttpRequest> SupabaseConfig::tableRead(const QString& table, std::chrono::seconds timeout,
                                                     const Url::Query& query) const {
    const QUrl url = m_addresses.url(Service::backend, "rest/v1/" + table, Url::Query{{"select", "*"}} + query);
    // Without a backend the URL is empty, but tableRequest() then returns nothing and the URL goes
    // unused.
    return tableRequest({.url = url, .headers = {{"Accept", "application/json"}}}, timeout);
}

std::optional<HttpRequest> SupabaseConfig::tableInsert(const QString& table, const QJsonObject& row,
                                                       std::chrono::seconds timeout) const {
    const QUrl url = m_addresses.url(Service::backend, "rest/v1/" + table);
    // The Prefer header asks the backend not to send the inserted row back.
    return tableRequest(HttpRequest::postJson(url, row, {{"Prefer", "return=minimal"}}), timeout);
}

std::optional<HttpRequest> SupabaseConfig::authCall(const QString& endpoint, const QJsonObject& body,
                                                    const Url::Query& query) const {
    // This check must come first, as anonKey() is dereferenced below without another test.
    if (!isConfigured())
        return std::nullopt;
    const QUrl url = m_addresses.url(Service::backend, "auth/v1/" + endpoint, query);
    auto request = HttpRequest::postJson(url, body, {{"apikey", anonKey()->toUtf8()}});
    request.totalTimeout = authTimeout;
    return request;
}

std::optional<HttpRequest> SupabaseConfig::tableRequest(HttpRequest request, std::chrono::seconds timeout) const {
    if (!isConfigured())
        return std::nullopt;
    const QByteArray key = anonKey()->toUtf8();
    // Added to the headers the caller chose, so Accept and Prefer survive. The anon key serves as
    // the bearer token too, so table requests carry no signed-in user's identity.
    request.headers += HttpHeaders{{"apikey", key}, {"Authorization", "Bearer " + key}};
    request.totalTimeout = timeout;
    return request;
}
