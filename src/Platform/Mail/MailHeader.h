#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

struct MailHeader {
    QString subject; ///< Decoded, and on one line, as is the sender.
    QString sender;
    QDateTime date;
    bool isRead = false;
    bool isDeleted = false; ///< An mbox keeps a deleted message until it is compacted.

    /// From the start of a message; the body is not looked at. Nothing when it has neither sender nor subject.
    static std::optional<MailHeader> parse(const QByteArray& message);
};
