#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <utility>

namespace Url {

using Query = QList<std::pair<QString, QString>>;

/// The root with a path and a query appended. The path is taken as written: pass outside text through `encoded`.
/// Query keys and values are encoded here, "+" included.
QUrl appending(const QUrl& root, const QString& path, const Query& query = {});

/// Percent-encoded, so that the text stays one path component or one query value.
QString encoded(const QString& text);

/// An http or https address with a host.
bool isWeb(const QUrl& url);
bool isLoopback(const QUrl& url);

/// https, or http on this machine: what a key may be sent to.
bool isSafeForKeys(const QUrl& url);

bool haveSameOrigin(const QUrl& first, const QUrl& second);

} // namespace Url
