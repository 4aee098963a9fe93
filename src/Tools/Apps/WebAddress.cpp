/*
 * Finds a web address in free text with one pattern and completes it with a scheme where it has
 * none.
 */
#include "Tools/Apps/WebAddress.h"

#include <QRegularExpression>

QString WebAddress::firstIn(const QString& text) {
    static const QRegularExpression pattern(
        R"((?:https?://[^\s"']+)|(?:\blocalhost(?::\d+)?(?:/[^\s"']*)?)|)"
        R"((?:\b(?:[a-z0-9](?:[a-z0-9\-]{0,61}[a-z0-9])?\.)+[a-z]{2,24}\b(?::\d+)?(?:/[^\s"']*)?))",
        QRegularExpression::CaseInsensitiveOption);
    QString address = pattern.match(text).captured();
    // A path runs on to the next blank or quote, so a closing “).” is taken along and cut off
    // here, last mark first.
    while (!address.isEmpty() && QStringView(u".,;)>]").contains(address.back()))
        address.chop(1);
    return address;
}

QString WebAddress::withScheme(const QString& address) {
    if (address.contains("://"))
        return address;
    return (address.startsWith("localhost", Qt::CaseInsensitive) ? "http://" : "https://") + address;
}
