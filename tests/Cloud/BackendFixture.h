/*
 * Points the settings a test inherits at a local server of its own, and builds the sign-in and
 * release replies that tests register on it.
 */
#pragma once

#include "TestSupport/StandInServer.h"
#include "TestSupport/TestSettings.h"
#include "TestSupport/Testing.h"

/// Fresh settings whose backend is a stand-in.
class BackendFixture : public testing::Test, protected TestSettings {
protected:
    // Members are built before this body runs, so the server already has its address.
    BackendFixture() { useBackend(backend.url()); }

    static StandInReply session(const QJsonObject& user = {}) {
        return StandInReply::json(QJsonObject{{"access_token", "access-token"}, {"user", user}});
    }

    static QJsonObject release(const QString& version, const QString& url = "https://example.org/Velmora.deb") {
        return {
            {"version_number", version}, {"build_number", "7"}, {"release_notes", "Faster."}, {"download_url", url}};
    }

    StandInServer backend;
};
