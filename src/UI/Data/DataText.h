#pragma once

#include <QDateTime>
#include <QString>

namespace DataText {

/// "Mar 5, 2:07 PM" in the user's locale and time zone.
QString shortTimestamp(const QDateTime& time);

} // namespace DataText
