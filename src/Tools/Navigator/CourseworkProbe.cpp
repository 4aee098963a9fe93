/*
 * Gathers possible school work from recent mail and from the top level of the Documents, Downloads
 * and Desktop folders. Sources are narrowed to the readable ones first, and those same lists feed
 * both the findings and the flags that say what was read. So an empty result can be told apart
 * from a place that was never looked at. Mail findings come before files, and a shared word test
 * decides what counts as school work.
 */
#include "Platform/Folders/Folders.h"
#include "Platform/Mail/Inbox.h"
#include "Platform/Processes/Processes.h"
#include "Support/Text.h"
#include "Tools/Navigator/Probes.h"

#include <QDir>

#include <map>

namespace {

constexpr qsizetype maxMessages = 12;
constexpr qsizetype maxFiles = 6;

const QStringList courseworkExtensions{"pdf", "docx", "doc", "pages", "txt", "md", "pptx", "xlsx", "csv"};

/// "2 hr. ago".
QString relativeTime(const QDateTime& time) {
    struct Unit {
        qint64 seconds;
        const char* singular;
        const char* plural;
    };
    constexpr qint64 day = 86'400;
    // The largest unit must come first, as the first that fits at least once is used and the rest
    // is dropped: ten days become one week.
    static constexpr std::array<Unit, 7> units{{{365 * day, "yr.", "yr."},
                                                {30 * day, "mo.", "mo."},
                                                {7 * day, "wk.", "wk."},
                                                {day, "day", "days"},
                                                {3600, "hr.", "hr."},
                                                {60, "min.", "min."},
                                                {1, "sec.", "sec."}}};
    const qint64 age = time.secsTo(QDateTime::currentDateTimeUtc());
    for (const Unit& unit : units) {
        if (const qint64 count = std::abs(age) / unit.seconds; count > 0) {
            const QString span = Text::counted(count, unit.singular, unit.plural);
            // An age of zero never gets here, because its count is 0 for every unit. A negative
            // age is a time in the future.
            return age > 0 ? span + " ago" : "in " + span;
        }
    }
    return "just now";
}

QStringList readableInboxes(const DesktopSurvey& desktop) {
    QStringList inboxes;
    for (const DiscoveredMacApp& app : desktop.allowedApps(BundleID::mail, "Email")) {
        // A mail program that runs in a terminal has no window of its own.
        if (desktop.windowsOf({app}).isEmpty() && !Processes::isRunning(app.entry->executable))
            continue;
        // Each program's own store is read only for that program.
        const auto isApp = [&](const char* name) { return app.entry->id.contains(name, Qt::CaseInsensitive); };
        // Programs other than these two share the maildirs, so the same path can be added more
        // than once.
        inboxes += isApp("thunderbird") ? Inbox::ofThunderbird()
                   : isApp("evolution") ? Inbox::ofEvolution()
                                        : Inbox::maildirs();
    }
    inboxes.removeDuplicates();
    inboxes.removeIf([](const QString& path) { return !QFileInfo(path).isReadable(); });
    return inboxes;
}

QList<AssignmentGradeFinding> mailFindings(const QStringList& inboxes, const QString& prompt) {
    const bool asksAboutSchool =
        Text::containsAny(prompt.toLower(), {u"grade", u"assignment", u"homework", u"school", u"canvas", u"classroom"});
    QList<AssignmentGradeFinding> findings;
    // The limit is on the messages looked at, not on the findings, so older school mail is not
    // reached.
    for (const MailHeader& mail : Inbox::newest(inboxes, maxMessages, Probes::appTimeLimit)) {
        // Unread mail of any kind is worth showing in a general request, but not when the user
        // asks about school. An unread note from a dentist appears for "what is new?" and is left
        // out for "any homework?".
        if (Probes::isSchoolOrGradeText(mail.subject + ' ' + mail.sender) || (!mail.isRead && !asksAboutSchool)) {
            findings.append({mail.isRead ? "Apple Mail" : "Apple Mail (Unread)", mail.subject, "From: " + mail.sender,
                             "message://"});
        }
    }
    return findings;
}

QList<AssignmentGradeFinding> fileFindings(const QStringList& folders) {
    // Sorted with the newest first. It is a multimap so that two files changed at the same moment
    // are both kept.
    std::multimap<QDateTime, QFileInfo, std::greater<>> files;
    for (const QString& folder : folders) {
        for (const QFileInfo& file :
             QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort)) {
            // Entries include folders, so a folder named "Homework" is a finding too, but its
            // contents are not searched.
            if (courseworkExtensions.contains(file.suffix().toLower()) || Probes::isSchoolOrGradeText(file.fileName()))
                files.emplace(file.lastModified().toUTC(), file);
        }
    }

    QList<AssignmentGradeFinding> findings;
    for (const auto& [modified, file] : files) {
        if (findings.size() == maxFiles)
            break;
        // A file taken for its kind alone, such as a lease or an invoice, is not called coursework.
        const bool isSchoolWork = Probes::isSchoolOrGradeText(file.fileName());
        findings.append({isSchoolWork ? "Local Coursework / File" : "Recent Document / File",
                         file.fileName().simplified(),
                         "In /" + file.dir().dirName() + " · Modified " + relativeTime(modified), file.filePath()});
    }
    return findings;
}

} // namespace

// The mail, file and browser tab probes share this test, so a change to the words alters what each
// of them reports. The words must be in lower case, as the text is lowered first.
bool Probes::isSchoolOrGradeText(const QString& text) {
    // Plain substrings: "scores" and "courses" match, and so does "example".
    static const Text::Phrases schoolWords{u"grade",       u"graded",    u"assignment", u"homework",   u"canvas",
                                           u"classroom",   u"schoology", u"gradescope", u"blackboard", u"powerschool",
                                           u"instructure", u"rubric",    u"score",      u"submission", u"chapter",
                                           u"worksheet",   u"quiz",      u"exam",       u"midterm",    u"syllabus",
                                           u"course",      u"student"};
    return Text::containsAny(text.toLower(), schoolWords);
}

Probes::Coursework Probes::collectAssignmentAndGradeFindings(const DesktopSurvey& desktop, const QString& prompt) {
    const QStringList inboxes = readableInboxes(desktop);
    QStringList folders{Folders::documents(), Folders::downloads(), Folders::desktop()};
    // Two of these can be the same folder, whose files would otherwise be listed twice.
    folders.removeDuplicates();
    // An unreadable folder must go before the flag below is set, or it would count as read.
    folders.removeIf([](const QString& path) { return !QDir(path).isReadable(); });
    return {.findings = mailFindings(inboxes, prompt) + fileFindings(folders),
            .hasReadMail = !inboxes.isEmpty(),
            .hasReadFolders = !folders.isEmpty()};
}
