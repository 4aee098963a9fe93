/*
 * Finds the inboxes of mail programs and reads the newest headers from them. The finders return
 * only paths that exist, and newest() picks the Maildir reader for a folder and the mbox reader
 * for anything else. Both readers pass the start of each message to MailHeader::parse(). One
 * deadline covers all inboxes in turn, so a slow one leaves less time for those after it.
 */
#include "Platform/Mail/Inbox.h"

#include "Platform/Folders/Folders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <algorithm>

namespace {

// 65536 bytes. A message is read no further than this, so large attachments cost nothing; header
// lines beyond it are not seen.
constexpr qint64 maxHeaderBytes = 64 << 10;

const QStringList thunderbirdRoots{".thunderbird", "snap/thunderbird/common/.thunderbird",
                                   ".var/app/org.mozilla.Thunderbird/.thunderbird"};
const QStringList usualMaildirs{"Maildir", "Maildir/INBOX", "Mail", "Mail/INBOX"};

QStringList subfolders(const QString& folder) {
    QStringList paths;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        paths.append(entry.filePath());
    return paths;
}

/// An mbox grows at its end, so it is searched from there and a huge one costs no more than a small one.
QList<MailHeader> newestOfMbox(const QString& path, qsizetype count, QDeadlineTimer deadline) {
    constexpr qint64 chunkSize = 256 << 10;
    constexpr qint64 maxSearchedBytes = 256 << 20;
    constexpr QByteArrayView separator("\nFrom ");
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};

    QList<MailHeader> headers;
    const auto readHeaderAt = [&](qint64 offset) {
        file.seek(offset);
        // Deleted messages are dropped here, before they count towards the number wanted.
        if (const auto header = MailHeader::parse(file.read(maxHeaderBytes)); header && !header->isDeleted)
            headers.append(*header);
    };
    const auto wantsMore = [&] { return headers.size() < count && !deadline.hasExpired(); };
    const qint64 floor = std::max<qint64>(0, file.size() - maxSearchedBytes);
    // Walks back in steps of 256 KiB: a file of 600 KiB is read as 344 to 600, 88 to 344 and 0 to
    // 88. Matches within a chunk are also taken from last to first, so the headers come out in
    // reverse file order.
    for (qint64 end = file.size(); end > floor && wantsMore(); end -= chunkSize) {
        const qint64 start = std::max<qint64>(0, end - chunkSize);
        file.seek(start);
        // Five extra bytes complete a separator that begins on the chunk's last byte, yet are too
        // few to hold a whole one, so none is found in two chunks.
        const QByteArray chunk = file.read(end - start + separator.size() - 1); // A separator may straddle the end.
        // The search must stop by hand after a match at 0, because lastIndexOf() takes -1 to mean
        // the end of the text and would start over.
        for (qsizetype at = chunk.lastIndexOf(separator); at >= 0 && wantsMore();
             at = at > 0 ? chunk.lastIndexOf(separator, at - 1) : -1) {
            readHeaderAt(start + at + 1);
        }
        // The first message has no newline before its "From ", so the separator never matches it.
        if (start == 0 && wantsMore())
            readHeaderAt(0);
    }
    return headers;
}

/// A message's file name begins with the time of its delivery and ends with its flags: "1700000000.a.host:2,S".
QList<MailHeader> newestOfMaildir(const QString& path, qsizetype count, QDeadlineTimer deadline) {
    struct Message {
        qint64 delivered;
        QString path;
        bool isSeen;
    };
    QList<Message> messages;
    for (const char* folder : {"/new", "/cur"}) {
        // When time runs out, the messages listed so far are still sorted and read.
        for (QDirIterator files(path + folder, QDir::Files); files.hasNext() && !deadline.hasExpired();) {
            const QString file = files.next();
            // "1700000000.a.host:2,S" gives "S", for seen; "T" marks a message as trashed. Files
            // without the suffix, as is usual in "new", give no flags and so count as unread.
            const QString flags = files.fileName().section(":2,", 1);
            if (!flags.contains('T'))
                messages.append({files.fileName().section('.', 0, 0).toLongLong(), file, flags.contains('S')});
        }
    }
    // Sorting by the names alone means that no more than `count` files have to be opened. A name
    // that does not start with a number counts as time 0 and comes last.
    std::ranges::sort(messages, std::greater(), &Message::delivered);

    QList<MailHeader> headers;
    for (const Message& message : messages.first(std::min(count, messages.size()))) {
        QFile file(message.path);
        if (auto header =
                file.open(QIODevice::ReadOnly) ? MailHeader::parse(file.read(maxHeaderBytes)) : std::nullopt) {
            // A Maildir keeps this state in the file name, which therefore overrides what the
            // header says.
            header->isRead = message.isSeen;
            headers.append(*header);
        }
    }
    return headers;
}

} // namespace

QStringList Inbox::ofThunderbird() {
    QStringList inboxes;
    for (const QString& root : thunderbirdRoots) {
        for (const QString& profile : subfolders(Folders::home() + '/' + root)) {
            // Both spellings are in use for the inbox file, so both are listed, and those that do
            // not exist are removed below.
            for (const QString& account : subfolders(profile + "/ImapMail") + subfolders(profile + "/Mail"))
                inboxes << account + "/INBOX" << account + "/Inbox";
        }
    }
    inboxes.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    return inboxes;
}

QStringList Inbox::ofEvolution() {
    const QString local =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/evolution/mail/local";
    // The "cur" subfolder is what marks a folder as a Maildir.
    return QFileInfo(local + "/cur").isDir() ? QStringList{local} : QStringList();
}

QStringList Inbox::maildirs() {
    QStringList folders;
    // A MAILDIR that is set replaces the usual places and is not added to them.
    if (qEnvironmentVariableIsEmpty("MAILDIR")) {
        for (const QString& folder : usualMaildirs)
            folders.append(Folders::home() + '/' + folder);
    } else {
        folders.append(qEnvironmentVariable("MAILDIR"));
    }
    folders.removeIf([](const QString& path) { return !QFileInfo(path + "/cur").isDir(); });
    return folders;
}

QList<MailHeader> Inbox::newest(const QStringList& inboxes, qsizetype count, std::chrono::milliseconds timeLimit) {
    const QDeadlineTimer deadline(timeLimit);
    QList<MailHeader> headers;
    for (const QString& inbox : inboxes)
        headers += (QFileInfo(inbox).isDir() ? newestOfMaildir : newestOfMbox)(inbox, count, deadline);
    // A single inbox keeps its own order, by file position or delivery time. Several can only be
    // merged by the date in their headers, and the sort must come before the cut to `count`.
    if (inboxes.size() > 1)
        std::ranges::sort(headers, std::greater(), &MailHeader::date);
    return headers.mid(0, count);
}
