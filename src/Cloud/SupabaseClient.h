#pragma once

#include "Cloud/InstallResponse.h"
#include "Settings/SupabaseConfig.h"

/// Sends survey rows to the backend.
struct SupabaseClient {
    struct Outcome {
        enum class Kind {
            ok,
            rejected, ///< For good: sending the row again cannot help.
            retry,
        };

        Kind kind = Kind::retry;
        int status = 0;
        QString message; ///< The start of a rejection's body, or why to try again.
    };

    HttpClient& session;
    const SupabaseConfig& config;

    /// Nothing when no backend is configured.
    std::optional<HttpRequest> makeRequest(const InstallResponse& row) const;
    QCoro::Task<Outcome> insert(InstallResponse row, std::stop_token stop = {}) const;
};
