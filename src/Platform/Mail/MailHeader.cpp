/*
 * Turns the raw start of a mail message into its subject, sender, date and flags. parse() has
 * fields() split the header block into a map, then passes the texts through decoded() and the date
 * through the local date(). The read and deleted states come from lines that mail programs add
 * themselves. Apart from the need for a sender or subject, a missing field just gives empty text,
 * an invalid date or an unset flag.
 */
#include "Platform/Mail/MailHeader.h"

#include "Support/Text.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

/// By lower-case name, with folded lines joined.
QHash<QByteArray, QByteArray> fields(const QByteArray& message) {
    QHash<QByteArray, QByteArray> values;
    QByteArray name;
    for (const QByteArray& line : message.split('\n')) {
        // The first blank line ends the header, with either kind of line ending, so body text
        // cannot pass for a field.
        if (line.isEmpty() || line == "\r")
            break;
        if (line.startsWith(' ') || line.startsWith('\t')) {
            values[name] += ' ' + line.trimmed();
        } else {
            const qsizetype colon = line.indexOf(':');
            // The line that opens an mbox message has its first colon in the time, so it is stored
            // under a key such as "from - mon jan 01 10", apart from the real "from".
            name = line.left(colon).toLower();
            values[name] = line.sliced(colon + 1).trimmed();
        }
    }
    return values;
}

/// Resolves the encoded words of RFC 2047: "=?UTF-8?Q?Pr=C3=BCfung?=".
QString decoded(const QByteArray& value) {
    // The last group swallows the space between two adjacent encoded words, which is not part of
    // the text, so a long word split in two joins up again.
    static const auto encodedWord = Text::pattern(R"(=\?([^?\s]+)\?([BbQq])\?([^?\s]*)\?=(?:\s+(?==\?))?)");
    const QString text = QString::fromUtf8(value);
    QString result;
    qsizetype position = 0;
    for (const auto& word : encodedWord.globalMatch(text)) {
        QByteArray bytes = word.captured(3).toLatin1();
        // Q encoding is percent encoding with "=" as its sign and "_" for a space. Underscores are
        // replaced first, so that an encoded one, "=5F", survives.
        bytes = word.captured(2).toUpper() == "B" ? QByteArray::fromBase64(bytes)
                                                  : QByteArray::fromPercentEncoding(bytes.replace('_', ' '), '=');
        QStringDecoder decoder(word.captured(1).toLatin1().constData());
        result += text.sliced(position, word.capturedStart() - position);
        // With an unknown character set the bytes are read as Latin-1, so the text is kept.
        result += decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes);
        position = word.capturedEnd();
    }
    return (result + text.sliced(position)).simplified();
}

QDateTime date(const QByteArray& value) {
    // Cuts a trailing comment, as in "10:00:00 +0000 (UTC)".
    const QString withoutComment = QString::fromLatin1(value).section('(', 0, 0).simplified();
    return QDateTime::fromString(QString(withoutComment).replace("GMT", "+0000"), Qt::RFC2822Date);
}

} // namespace

std::optional<MailHeader> MailHeader::parse(const QByteArray& message) {
    constexpr uint readFlag = 0x1;
    constexpr uint deletedFlag = 0x8;
    const auto values = fields(message);
    if (!values.contains("from") && !values.contains("subject"))
        return std::nullopt;
    // The value is in hex: "0009" has bits 1 and 8 set, so the message is read and deleted.
    const uint flags = values.value("x-mozilla-status").toUInt(nullptr, 16);
    return MailHeader{.subject = decoded(values.value("subject")),
                      .sender = decoded(values.value("from")),
                      .date = ::date(values.value("date")),
                      .isRead = (flags & readFlag) != 0 || values.value("status").contains('R'),
                      .isDeleted = (flags & deletedFlag) != 0};
}
