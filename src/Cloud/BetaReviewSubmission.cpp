#include "Cloud/BetaReviewSubmission.h"

#include "Support/Dates.h"
#include "Support/Json.h"
#include "Support/Text.h"

namespace {

QString csvValue(const QJsonValue& value) {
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
    answers.rating = std::clamp(answers.rating, 1, 5);
    for (QString* text : {&answers.testedTier, &answers.favoriteFeature, &answers.wouldSubscribe, &answers.reviewText,
                          &answers.userName, &answers.contactEmail})
        *text = text->trimmed();
    return {QUuid::createUuid(), Dates::iso8601(QDateTime::currentDateTime()), std::move(answers), appVersion};
}

QJsonObject BetaReviewSubmission::toJson() const {
    return {
        {"id", id.toString(QUuid::WithoutBraces).toUpper()},
        {"created_at", createdAt},
        {"user_name", answers.userName},
        {"contact_email", answers.contactEmail},
        {"rating", answers.rating},
        {"tested_tier", answers.testedTier},
        {"favorite_feature", answers.favoriteFeature},
        {"would_subscribe", answers.wouldSubscribe},
        {"review_text", answers.reviewText},
        {"app_version", appVersion},
    };
}

std::optional<BetaReviewSubmission> BetaReviewSubmission::fromJson(const QJsonObject& object) {
    QStringList textColumns = columnNames;
    textColumns.removeOne("rating");
    const QUuid id(object["id"].toString());
    if (id.isNull() || !object["rating"].isDouble() || !Json::hasStrings(object, textColumns))
        return std::nullopt;
    const auto text = [&object](const char* key) { return object[key].toString(); };
    const ReviewAnswers answers{
        .rating = object["rating"].toInt(),
        .testedTier = text("tested_tier"),
        .favoriteFeature = text("favorite_feature"),
        .wouldSubscribe = text("would_subscribe"),
        .reviewText = text("review_text"),
        .userName = text("user_name"),
        .contactEmail = text("contact_email"),
    };
    return BetaReviewSubmission{id, text("created_at"), answers, text("app_version")};
}

QString BetaReviewSubmission::csvLine() const {
    const QJsonObject row = toJson();
    QStringList values;
    for (const QString& column : columnNames)
        values.append(csvValue(row[column]));
    return values.join(',') + '\n';
}

InstallResponse BetaReviewSubmission::fallbackInstallResponse() const {
    return {
        .userName = reviewer(answers),
        .referredBy = "BETA_REVIEW:" + QString::number(answers.rating) + "STAR|tier=" + answers.testedTier +
                      "|sub=" + answers.wouldSubscribe + "|fav=" + answers.favoriteFeature,
        .groundingPassword =
            answers.reviewText.isEmpty() ? "(No written comment)" : Text::prefix(answers.reviewText, 400),
    };
}
