/*
 * Builds addresses from a root, a path and query pairs, and compares or classifies them without
 * keeping any state. `appending` leaves the root's own query in front of the new pairs, and
 * `isSafeForKeys` combines `isWeb` and `isLoopback`.
 */
#include "Support/Url.h"

#include <QHostAddress>

QUrl Url::appending(const QUrl& root, const QString& path, const Query& query) {
    QUrl url = root;
    if (!path.isEmpty()) {
        const QString base = root.adjusted(QUrl::StripTrailingSlash).path(QUrl::FullyEncoded);
        const QString tail = path.startsWith('/') ? path : '/' + path;
        // Stripping leaves a bare "/" as it is, so it is treated as empty; "/" and "/models" would
        // otherwise join to "//models".
        url.setPath((base == "/" ? QString() : base) + tail, QUrl::TolerantMode);
    }
    QStringList items;
    if (root.hasQuery())
        items.append(root.query(QUrl::FullyEncoded));
    for (const auto& [key, value] : query)
        items.append(encoded(key) + '=' + QString::fromLatin1(QUrl::toPercentEncoding(value, "*,")));
    if (!items.isEmpty())
        url.setQuery(items.join('&'));
    return url;
}

QString Url::encoded(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

bool Url::isWeb(const QUrl& url) {
    return url.isValid() && (url.scheme() == "https" || url.scheme() == "http") && !url.host().isEmpty();
}

bool Url::isLoopback(const QUrl& url) {
    return url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
}

bool Url::isSafeForKeys(const QUrl& url) {
    return isWeb(url) && (url.scheme() == "https" || isLoopback(url));
}

bool Url::haveSameOrigin(const QUrl& first, const QUrl& second) {
    // A missing port counts as the scheme's default, so an https address without one matches the
    // same host on port 443.
    const auto port = [](const QUrl& url) { return url.port(url.scheme() == "https" ? 443 : 80); };
    return first.scheme() == second.scheme() && first.host() == second.host() && port(first) == port(second);
}
