/*
 * Converts a time to the local zone, then lets the default locale write it in a short pattern.
 */
#include "UI/Data/DataText.h"

#include <QLocale>

QString DataText::shortTimestamp(const QDateTime& time) {
    return QLocale().toString(time.toLocalTime(), "MMM d, h:mm AP");
}
