#pragma once

#include "Cloud/BetaReviewService.h"
#include "TestSupport/TestSettings.h"

/// What a review service of a test is built from: the test's settings, the file for its CSV, and a webhook, none
/// unless one is given.
inline BetaReviewService::Collaborators reviewCollaborators(
    TestSettings& with, const QString& csvPath, std::function<QString()> webhookURL = [] { return QString(); }) {
    return {.defaults = with.defaults,
            .keychain = with.keychain,
            .session = with.http,
            .config = with.config,
            .webhookURL = std::move(webhookURL),
            .csvPath = csvPath};
}
