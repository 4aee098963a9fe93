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

/// Whether every one of these keys holds a string.
bool hasStrings(const QJsonObject& object, const QStringList& keys);

/// The records of an array, each read by `T::fromJson(QJsonObject)`; nothing unless all of them can be read.
template <typename T>
std::optional<QList<T>> decodeList(const QJsonValue& array) {
    if (!array.isArray())
        return std::nullopt;
    QList<T> records;
    for (const QJsonValue item : array.toArray()) {
        auto record = T::fromJson(item.toObject());
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

template <typename T>
QJsonArray encodeList(const QList<T>& records) {
    QJsonArray array;
    for (const T& record : records)
        array.append(record.toJson());
    return array;
}

} // namespace Json
