#pragma once

#include "Cloud/InstallResponse.h"

/// What the review form asks.
struct ReviewAnswers {
    qint64 rating = 5;
    QString testedTier;
    QString favoriteFeature;
    QString wouldSubscribe;
    QString reviewText;
    QString userName;
    QString contactEmail;

    bool operator==(const ReviewAnswers&) const = default;
};

/// One review: a row for the backend and the webhook, and a line of the CSV file.
struct BetaReviewSubmission {
    QString id;
    QString createdAt;
    ReviewAnswers answers;
    QString appVersion;

    static inline const QStringList columnNames{"id",          "created_at",  "user_name",        "contact_email",
                                                "rating",      "tested_tier", "favorite_feature", "would_subscribe",
                                                "review_text", "app_version"};

    /// A review of this moment, with its texts trimmed and its rating between 1 and 5.
    static BetaReviewSubmission make(ReviewAnswers answers, const QString& appVersion);

    QJsonObject toJson() const;
    static std::optional<BetaReviewSubmission> fromJson(const QJsonObject& object);

    /// With its line feed.
    QString csvLine() const;

    /// The review squeezed into a survey row, for backends that have no table of reviews.
    InstallResponse fallbackInstallResponse() const;

    bool operator==(const BetaReviewSubmission&) const = default;
};
