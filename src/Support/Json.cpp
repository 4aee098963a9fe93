/*
 * Converts JSON values to UTF-8 text and back, and reads typed parts out of them. The typed
 * parsers go through `parse`, so malformed text and a top-level value of the wrong kind both end
 * as nothing.
 */
#include "Support/Json.h"

#include <QJsonDocument>

#include <algorithm>

QByteArray Json::compact(const QJsonValue& value, Slashes slashes) {
    // A document is always an object or an array, so the value is written inside one.
    QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Removes the brackets of the wrapping array: "a" is written as ["a"] and comes out as "a" in
    // its quotes.
    text.chop(1);
    text.remove(0, 1);
    // In JSON a slash can occur only inside a string, so replacing them all leaves the structure
    // intact.
    if (slashes == Slashes::escaped)
        text.replace("/", "\\/");
    return text;
}

QByteArray Json::pretty(const QJsonValue& value) {
    return (value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject())).toJson();
}

std::optional<QJsonValue> Json::parse(const QByteArray& text) {
    const auto document = QJsonDocument::fromJson(text);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return std::nullopt;
}

std::optional<QJsonObject> Json::parseObject(const QByteArray& text) {
    const auto value = parse(text);
    return value && value->isObject() ? std::optional(value->toObject()) : std::nullopt;
}

std::optional<QJsonArray> Json::parseArray(const QByteArray& text) {
    const auto value = parse(text);
    return value && value->isArray() ? std::optional(value->toArray()) : std::nullopt;
}

QStringList Json::strings(const QJsonValue& array) {
    QStringList result;
    // `toArray` gives an empty array for any other kind of value, so the result is then empty.
    for (const QJsonValue item : array.toArray()) {
        if (item.isString())
            result.append(item.toString());
    }
    return result;
}

bool Json::hasStrings(const QJsonObject& object, const QStringList& keys) {
    // A missing key reads as undefined, which is not a string. An empty key list gives true.
    return std::ranges::all_of(keys, [&object](const QString& key) { return object.value(key).isString(); });
}
