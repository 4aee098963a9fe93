/*
 * Builds a review from the form's answers and gives it three shapes: a JSON object, a CSV line and
 * a survey row. make() trims and clamps the answers once, and the shapes take them as they are.
 * The CSV line is read out of the JSON object, so the field names there and columnNames have to
 * agree.
 */
#include "Cloud/BetaReviewSubmission.h"

#include "Support/Dates.h"
#include "Support/JsonFields.h"
#include "Support/Text.h"

#include <QUuid>

namespace {

// One list serves both encoding and decoding. A name in columnNames that is missing here gives an
// empty CSV cell, not an error; the order of the CSV columns comes from columnNames.
constexpr auto columns = [](auto& review, auto field) {
    field("id", review.id);
    field("created_at", review.createdAt);
    field("user_name", review.answers.userName);
    field("contact_email", review.answers.contactEmail);
    field("rating", review.answers.rating);
    field("tested_tier", review.answers.testedTier);
    field("favorite_feature", review.answers.favoriteFeature);
    field("would_subscribe", review.answers.wouldSubscribe);
    field("review_text", review.answers.reviewText);
    field("app_version", review.appVersion);
};

QString csvValue(const QJsonValue& value) {
    // Line breaks become spaces first, since a review must stay on one line of the file. After
    // that, Good, "but" slow is written as "Good, ""but"" slow".
    QString text = value.isDouble() ? QString::number(value.toInt()) : Text::lines(value.toString()).join(' ');
    return text.contains(',') || text.contains('"') ? '"' + text.replace('"', "\"\"") + '"' : text;
}

QString reviewer(const ReviewAnswers& answers) {
    if (answers.contactEmail.isEmpty())
        return answers.userName.isEmpty() ? "Anonymous Beta Tester" : answers.userName;
    return answers.userName.isEmpty() ? answers.contactEmail : answers.userName + " <" + answers.contactEmail + '>';
}

} // namespace

BetaReviewSubmission BetaReviewSubmission::make(ReviewAnswers answers, const QString& appVersion) {
    answers.rating = std::clamp<qint64>(answers.rating, 1, 5);
    // Trimming turns an answer of mere blanks into an empty one, which the isEmpty() tests behind
    // the survey row depend on.
    for (QString* text : {&answers.testedTier, &answers.favoriteFeature, &answers.wouldSubscribe, &answers.reviewText,
                          &answers.userName, &answers.contactEmail})
        *text = text->trimmed();
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return {id, Dates::iso8601(QDateTime::currentDateTime()), std::move(answers), appVersion};
}

QJsonObject BetaReviewSubmission::toJson() const {
    return JsonFields::encode(*this, columns);
}

std::optional<BetaReviewSubmission> BetaReviewSubmission::fromJson(const QJsonObject& object) {
    return JsonFields::decode<BetaReviewSubmission>(object, columns);
}

QString BetaReviewSubmission::csvLine() const {
    const QJsonObject row = toJson();
    QStringList values;
    for (const QString& column : columnNames)
        values.append(csvValue(row[column]));
    return values.join(',') + '\n';
}

// A rating of 4 with the answers Pro, Yes and Search gives
// "BETA_REVIEW:4STAR|tier=Pro|sub=Yes|fav=Search". The written comment is shortened here only; the
// JSON and the CSV line keep it whole.
InstallResponse BetaReviewSubmission::fallbackInstallResponse() const {
    return {
        .userName = reviewer(answers),
        .referredBy = "BETA_REVIEW:" + QString::number(answers.rating) + "STAR|tier=" + answers.testedTier +
                      "|sub=" + answers.wouldSubscribe + "|fav=" + answers.favoriteFeature,
        .groundingPassword =
            answers.reviewText.isEmpty() ? "(No written comment)" : Text::prefix(answers.reviewText, 400),
    };
}
