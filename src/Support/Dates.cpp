/*
 * Converts between QDateTime and three other forms: ISO 8601 text, seconds counted from a fixed
 * reference, and text in a pattern.
 */
#include "Support/Dates.h"

#include <QLocale>

#include <algorithm>

namespace {

constexpr double referenceEpoch = 978'307'200;

} // namespace

QString Dates::iso8601(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> Dates::fromIso8601(const QString& text) {
    const auto time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

double Dates::referenceSeconds(const QDateTime& time) {
    return static_cast<double>(time.toMSecsSinceEpoch()) / 1000 - referenceEpoch;
}

QDateTime Dates::fromReferenceSeconds(double seconds) {
    // The clamp keeps the product near 1e14 milliseconds, far inside a qint64, so a huge stored
    // number gives a distant date rather than an overflow.
    return QDateTime::fromMSecsSinceEpoch(qRound64((std::clamp(seconds, -1e11, 1e11) + referenceEpoch) * 1000));
}

QString Dates::english(const QDateTime& time, const QString& pattern) {
    return QLocale::c().toString(time.toLocalTime(), pattern);
}
