/*
 * Turns a synced JSON file into a quota snapshot, and reset times into words. A file that cannot
 * be read or parsed gives no snapshot at all, while a missing field inside a good file merely
 * falls back to a default. Pools and models both pass their reset times through the same countdown
 * text, which takes the present moment as a parameter and so gives repeatable results.
 */
#include "Platform/Folders/Folders.h"
#include "Support/Dates.h"
#include "Support/Files.h"
#include "Support/Json.h"
#include "Support/Text.h"
#include "Tools/Navigator/AgentJson.h"
#include "Tools/Navigator/Probes.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString unknown = "Unknown";

// Keeps "not known" apart from zero: a missing value, or a number written as a string, gives
// nothing instead of 0.
std::optional<double> number(const QJsonValue& value) {
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

// Describes one bucket of a group. A window other than "5h", even a missing one, is labelled
// weekly.
QuotaPoolWindow poolWindow(const QString& group, const QJsonObject& bucket) {
    const QString description = bucket["description"].toString();
    QuotaPoolWindow window{.groupName = group.contains("Claude") ? "Claude 5.5 & GPT Pool" : group,
                           .windowLabel = bucket["window"] == "5h" ? "5-Hour Limit" : "Weekly Limit",
                           .resetSummary = Probes::formatResetCountdown(bucket["resetTime"].toString(), description),
                           .descriptionText = description};
    if (const auto fraction = number(bucket["remainingFraction"])) {
        const double remaining = std::clamp(*fraction, 0.0, 1.0);
        // Scaling by 10,000 before rounding keeps two decimals: 0.42567 becomes 4256.7, then 4257,
        // then 42.57, with 57.43 used. The clamp above turns 1.2 into 100 remaining and 0 used.
        window.remainingPct = std::round(remaining * 10'000) / 100;
        window.usedPct = std::round((1 - remaining) * 10'000) / 100;
    }
    return window;
}

// The percentages are taken as they stand, unlike the fractions of the pools. With no description
// to fall back on, a model without a usable reset time reads "Rolling window".
ModelQuotaItem modelItem(const QJsonObject& model) {
    return {.id = model["id"].toString(),
            .label = model["label"].toString(model["id"].toString()),
            .group = model["group"].toString(),
            .remainingPct = number(model["remaining_pct"]),
            .usedPct = number(model["used_pct"]),
            .resetTime = Probes::formatResetCountdown(model["reset_time"].toString(), {}),
            .isSelected = model["is_selected"].toBool()};
}

// Shows the two largest units and drops the rest: 93,784 seconds give "1d 2h", 3,700 give "1h 1m",
// and 59 give "0m".
QString countdown(qint64 seconds) {
    const qint64 days = seconds / 86'400;
    const qint64 hours = seconds % 86'400 / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    if (days > 0)
        return QString("%1d %2h").arg(days).arg(hours);
    return hours > 0 ? QString("%1h %2m").arg(hours).arg(minutes) : QString("%1m").arg(minutes);
}

} // namespace

std::optional<AntigravityQuotaSnapshot> Probes::collectAntigravityQuota() {
    const QString path =
        qEnvironmentVariable("VELMORA_QUOTA_SYNC_JSON", Folders::data() + "/Telemetry/quota_sync.json");
    // An unreadable file is treated like an empty one, which holds no object.
    const auto parsed = Json::parseObject(Files::read(path).value_or(QByteArray()));
    if (!parsed)
        return std::nullopt;

    // Indexing a missing key of a JSON value gives an undefined value that can be indexed again,
    // so the nested lookups below end in their defaults without a check at each level. Counts end
    // at 0.
    const QJsonValue file = *parsed;
    const QJsonValue today = file["telemetry"]["today"];
    AntigravityQuotaSnapshot quota{
        .syncedAt = file["synced_at"].toString(),
        .apiOnline = file["api_online"].toBool(),
        .accountEmail = file["account_email"].toString("Authenticated User"),
        .planName = file["tier"]["paid_tier_name"].toString(file["tier"]["name"].toString(unknown)),
        .activeModel = file["active_model"].toString(unknown),
        .agentMode = file["agent_mode"].toString(unknown),
        .todayTurns = today["turns"].toInteger(),
        .todayInputTokens = today["in"].toInteger(),
        .todayOutputTokens = today["out"].toInteger(),
        .totalConversations = file["telemetry"]["total"]["conversations"].toInteger(),
    };
    // Each bucket becomes a pool entry of its own, so a group with two buckets appears twice under
    // the same name.
    for (const QJsonObject& group : objectsIn(file["quota_groups"])) {
        for (const QJsonObject& bucket : objectsIn(group["buckets"]))
            quota.pools.append(poolWindow(group["displayName"].toString("Model Pool"), bucket));
    }
    for (const QJsonObject& model : objectsIn(file["models"]))
        quota.models.append(modelItem(model));
    return quota;
}

QString Probes::formatResetCountdown(const QString& resetTime, const QString& fallbackDescription,
                                     const QDateTime& now) {
    // A time counts only with whole seconds and a zone, as in "T10:00:00Z" or "T10:00:00+02:00".
    // One with fractions or without a zone goes on to the description.
    static const auto wholeSecondsAndZone = Text::pattern(R"(T\d\d:\d\d:\d\d(Z|[+-][\d:]+)$)");
    if (const auto reset = Dates::fromIso8601(resetTime); reset && resetTime.contains(wholeSecondsAndZone))
        return *reset <= now ? "Refreshing now" : "Resets in " + countdown(now.secsTo(*reset));
    constexpr QStringView marker = u"refresh in ";
    // The rest of the sentence is reused: "Limits refresh in 3 hours." becomes "Resets in 3
    // hours". The marker is matched with its case.
    if (const qsizetype at = fallbackDescription.indexOf(marker); at >= 0)
        return "Resets in " + fallbackDescription.sliced(at + marker.size()).remove('.');
    return "Rolling window";
}
