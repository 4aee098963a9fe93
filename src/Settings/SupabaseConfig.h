#pragma once

#include "Support/HttpClient.h"
#include "Support/Url.h"

#include <QJsonObject>

class Deployment;
class KeychainStore;
class ServiceAddresses;

/// Where the hosted backend is, how it is addressed, and which keys go to the cloud brains. It sends nothing itself.
class SupabaseConfig {
public:
    SupabaseConfig(const ServiceAddresses& addresses, const Deployment& deployment, const KeychainStore& keychain)
        : m_addresses(addresses), m_deployment(deployment), m_keychain(keychain) {}
    static const SupabaseConfig& shared();

    std::optional<QUrl> baseURL() const;
    std::optional<QString> anonKey() const;
    bool isConfigured() const { return baseURL() && anonKey(); }

    /// What a feature that needs the backend tells the user when there is none.
    static Failure notConfigured() { return Failure::unavailable("No backend is configured in this build."); }

    /// From the keyring, else the environment, else the deployment.
    std::optional<QString> geminiAPIKey() const;
    std::optional<QString> anthropicAPIKey() const;

    /// The variables of the environment from which keys and private addresses are read, which children must not get.
    static QStringList secretVariables();

    /// The project that Google bills for Gemini: from the deployment, else the environment.
    std::optional<QString> googleCloudProjectNumber() const;

    /// Requests in the backend's conventions; nothing when there is no backend, so that nothing is sent.
    std::optional<HttpRequest> tableRead(const QString& table, std::chrono::seconds timeout,
                                         const Url::Query& query = {}) const;
    std::optional<HttpRequest> tableInsert(const QString& table, const QJsonObject& row,
                                           std::chrono::seconds timeout) const;
    std::optional<HttpRequest> authCall(const QString& endpoint, const QJsonObject& body,
                                        const Url::Query& query = {}) const;

private:
    std::optional<QString> cloudKey(const QString& item, const char* variable, const QString& deploymentKey) const;
    std::optional<HttpRequest> tableRequest(HttpRequest request, std::chrono::seconds timeout) const;

    const ServiceAddresses& m_addresses;
    const Deployment& m_deployment;
    const KeychainStore& m_keychain;
};
