#pragma once

#include "Settings/SupabaseConfig.h"

/// A row of the backend's table of releases.
struct AppVersionRecord {
    QString id;
    QString versionNumber;
    QString buildNumber;
    QString releaseNotes;
    QString downloadURL;
    QString publishedAt;

    static std::optional<AppVersionRecord> fromJson(const QJsonObject& object);
    bool operator==(const AppVersionRecord&) const = default;
};

/// Finds the newest release.
struct SupabaseAppVersionChecker {
    HttpClient& session;
    const SupabaseConfig& config;

    /// A file that takes the place of the table while it holds a release.
    static QString localRecordPath();

    /// Nothing when the table is empty; a failure when it cannot be read.
    QCoro::Task<Result<std::optional<AppVersionRecord>>> fetchLatestAppVersion(std::stop_token stop = {}) const;
};
