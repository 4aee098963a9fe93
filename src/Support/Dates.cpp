#include "Support/Dates.h"

#include <QLocale>

QString Dates::iso8601(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

std::optional<QDateTime> Dates::fromIso8601(const QString& text) {
    const auto time = QDateTime::fromString(text, Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString Dates::english(const QDateTime& time, const QString& pattern) {
    return QLocale::c().toString(time.toLocalTime(), pattern);
}
