#pragma once

#include "Support/Json.h"
#include "Support/RawValue.h"

/// Flat records as JSON objects, from one list of their fields:
///
///     constexpr auto fields = [](auto& note, auto field) {
///         field("title", note.title);
///         field("is_pinned", note.isPinned);
///     };
namespace JsonFields {

template <typename Record>
QJsonObject encode(const Record& record, auto fields) {
    QJsonObject json;
    fields(record, [&json]<typename T>(const char* key, const T& value) {
        if constexpr (HasRawValues<T>)
            json.insert(QLatin1String(key), rawValue(value));
        else
            json.insert(QLatin1String(key), value);
    });
    return json;
}

/// Nothing when a field is missing or of another type. Further keys are ignored.
template <typename Record>
std::optional<Record> decode(const QJsonObject& json, auto fields) {
    Record record;
    bool isValid = true;
    fields(record, [&]<typename T>(const char* key, T& value) {
        const QJsonValue stored = json.value(QLatin1String(key));
        if constexpr (HasRawValues<T>) {
            const auto known = fromRawValue<T>(stored.toString());
            isValid &= known.has_value();
            value = known.value_or(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            isValid &= stored.isBool();
            value = stored.toBool();
        } else if constexpr (std::is_same_v<T, qint64>) {
            isValid &= stored.isDouble();
            value = stored.toInteger();
        } else {
            isValid &= stored.isString();
            value = stored.toString();
        }
    });
    return isValid ? std::optional(std::move(record)) : std::nullopt;
}

} // namespace JsonFields
