#pragma once

#include "Platform/Deployment/Deployment.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Support/HttpClient.h"
#include "TestSupport/Sandbox.h"

#include <list>

/// Fresh settings in memory, with everything that they are built from.
struct TestSettings {
    Defaults defaults;
    Deployment deployment;
    KeychainStore keychain{defaults};
    ServiceAddresses addresses{defaults};
    SupabaseConfig config{addresses, deployment, keychain};
    AppSettings settings{defaults, keychain, config, addresses, deployment};
    HttpClient http;

    /// Points a service at a stand-in, for this process and its children.
    void point(Service service, const QUrl& root) {
        m_variables.emplace_front(ServiceAddresses::environmentVariable(service), root.toString());
    }

    /// Configures the hosted backend.
    void useBackend(const QUrl& root, const QString& anonKey = "test-anon-key") {
        point(Service::backend, root);
        m_variables.emplace_front("SUPABASE_ANON_KEY", anonKey);
    }

private:
    std::list<ScopedEnvironment> m_variables; // Newest first, which is the order in which to undo them.
};
