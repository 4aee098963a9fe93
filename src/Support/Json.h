#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

namespace Json {

enum class Slashes { plain, escaped };

/// One line with sorted keys. `Slashes::escaped` writes "/" as "\/", so that a text cannot close a surrounding tag.
QByteArray compact(const QJsonValue& value, Slashes slashes = Slashes::plain);

/// An indented object or array with sorted keys, for files that people read.
QByteArray pretty(const QJsonValue& value);

/// An object or an array; nothing for any other text.
std::optional<QJsonValue> parse(const QByteArray& text);
std::optional<QJsonObject> parseObject(const QByteArray& text);
std::optional<QJsonArray> parseArray(const QByteArray& text);

/// The strings of an array; whatever else it holds is left out.
QStringList strings(const QJsonValue& array);

} // namespace Json
