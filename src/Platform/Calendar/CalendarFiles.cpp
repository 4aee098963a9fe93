#include "Platform/Calendar/CalendarFiles.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"

#include <QDir>
#include <QUuid>

#include <libical/ical.h>

#include <map>
#include <memory>
#include <mutex>

namespace {

using Component = std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)>;
using TitlesByTime = std::multimap<qint64, QString>;

std::mutex libraryMutex; // libical loads its time zones on first use.

icaltimetype utc(const QDateTime& time) {
    return icaltime_from_timet_with_zone(time.toSecsSinceEpoch(), false, icaltimezone_get_utc_timezone());
}

/// A time without a zone, or a whole day, is meant in the user's own.
qint64 secondsSinceEpoch(const icaltimetype& time) {
    if (time.zone && !time.is_date)
        return icaltime_as_timet_with_zone(time, time.zone);
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second))
        .toSecsSinceEpoch();
}

/// Takes ownership of the item.
Result<> store(icalcomponent* item, const QString& folder, const QString& title, const QString& notes) {
    const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    icalcomponent_set_uid(item, qUtf8Printable(uid));
    icalcomponent_set_dtstamp(item, utc(QDateTime::currentDateTimeUtc()));
    icalcomponent_set_summary(item, qUtf8Printable(title.simplified()));
    if (!notes.isEmpty())
        icalcomponent_set_description(item, qUtf8Printable(notes));

    const Component calendar(icalcomponent_new_vcalendar(), icalcomponent_free);
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Velmora//Velmora//EN"));
    icalcomponent_add_component(calendar.get(), item);
    const std::unique_ptr<char, decltype(&icalmemory_free_buffer)> text(icalcomponent_as_ical_string_r(calendar.get()),
                                                                        icalmemory_free_buffer);
    return Files::write(folder + '/' + uid + ".ics", text.get(), Files::Access::ownerOnly);
}

/// The titles of a folder's items, each at the time that `timeOf` gives it, if any.
Result<QStringList> titles(const QString& folder, icalcomponent_kind kind,
                           const std::function<std::optional<qint64>(icalcomponent*)>& timeOf) {
    const QFileInfo info(folder);
    if (info.exists() && !(info.isDir() && info.isReadable()))
        return fail(Folders::abbreviatingHome(folder) + " cannot be read.");
    const std::scoped_lock lock(libraryMutex);
    TitlesByTime found;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.ics"}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const auto text = Files::read(file.filePath());
        if (!text)
            return fail(text.error());
        const Component calendar(icalparser_parse_string(text->constData()), icalcomponent_free);
        if (!calendar)
            continue;
        for (auto* item = icalcomponent_get_first_component(calendar.get(), kind); item;
             item = icalcomponent_get_next_component(calendar.get(), kind)) {
            const bool isCancelled = icalcomponent_get_status(item) == ICAL_STATUS_CANCELLED;
            if (const auto time = isCancelled ? std::nullopt : timeOf(item))
                found.emplace(*time, QString::fromUtf8(icalcomponent_get_summary(item)));
        }
    }
    QStringList sorted;
    for (const auto& [time, title] : found)
        sorted.append(title);
    return sorted;
}

std::optional<qint64> firstStartBetween(icalcomponent* event, qint64 from, qint64 to) {
    constexpr int mostRepeats = 100'000;
    icaltimetype first = icalcomponent_get_dtstart(event);
    std::unique_ptr<icalrecur_iterator, decltype(&icalrecur_iterator_free)> repeats(nullptr, icalrecur_iterator_free);
    if (const icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
        repeats.reset(icalrecur_iterator_new(icalproperty_get_rrule(rule), first));

    icaltimetype start = first;
    for (int count = 0; count < mostRepeats && !icaltime_is_null_time(start); ++count) {
        const qint64 seconds = secondsSinceEpoch(start);
        if (seconds > to)
            break;
        if (seconds >= from && !icalproperty_recurrence_is_excluded(event, &first, &start))
            return seconds;
        start = repeats ? icalrecur_iterator_next(repeats.get()) : icaltime_null_time();
    }
    return std::nullopt;
}

} // namespace

QString CalendarFiles::eventsFolder() {
    return Folders::data() + "/Calendar";
}

QString CalendarFiles::remindersFolder() {
    return Folders::data() + "/Reminders";
}

Result<> CalendarFiles::addEvent(const QString& title, const QString& notes, const QDateTime& start,
                                 const QDateTime& end) {
    const std::scoped_lock lock(libraryMutex);
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_set_dtstart(event, utc(start));
    icalcomponent_set_dtend(event, utc(end));
    return store(event, eventsFolder(), title, notes);
}

Result<> CalendarFiles::addReminder(const QString& title, const QString& notes) {
    const std::scoped_lock lock(libraryMutex);
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_set_status(todo, ICAL_STATUS_NEEDSACTION);
    return store(todo, remindersFolder(), title, notes);
}

Result<QStringList> CalendarFiles::eventsBetween(const QDateTime& from, const QDateTime& to) {
    return titles(eventsFolder(), ICAL_VEVENT_COMPONENT, [&](icalcomponent* event) {
        return firstStartBetween(event, from.toSecsSinceEpoch(), to.toSecsSinceEpoch());
    });
}

Result<QStringList> CalendarFiles::openReminders() {
    return titles(remindersFolder(), ICAL_VTODO_COMPONENT, [](icalcomponent* todo) -> std::optional<qint64> {
        if (icalcomponent_get_status(todo) == ICAL_STATUS_COMPLETED ||
            icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY))
            return std::nullopt;
        return icaltime_as_timet(icalcomponent_get_dtstamp(todo));
    });
}
