#pragma once

#include "Support/Result.h"

#include <QDateTime>
#include <QStringList>

/// Events and reminders as iCalendar files, one item a file, in folders that khal, todoman and vdirsyncer can use as
/// they are. Calls block, and any thread may make them. A file that cannot be understood is passed over.
namespace CalendarFiles {

QString eventsFolder();
QString remindersFolder();

Result<> addEvent(const QString& title, const QString& notes, const QDateTime& start, const QDateTime& end);
Result<> addReminder(const QString& title, const QString& notes);

/// The titles of the events that start in the span, repeats included, the earliest first.
Result<QStringList> eventsBetween(const QDateTime& from, const QDateTime& to);

/// The titles of the reminders that are neither done nor cancelled, the oldest first.
Result<QStringList> openReminders();

} // namespace CalendarFiles
