#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Dates {

/// "2026-03-01T09:30:00Z".
QString iso8601(const QDateTime& time);

/// With or without fractions of a second; a time without a zone is local.
std::optional<QDateTime> fromIso8601(const QString& text);

/// Seconds since the start of 2001 in UTC, with their fraction: how stored records keep a time.
double referenceSeconds(const QDateTime& time);
QDateTime fromReferenceSeconds(double seconds);

/// Local time in a QDateTime pattern, with English names whatever the user's locale.
QString english(const QDateTime& time, const QString& pattern);

} // namespace Dates
