#pragma once

// Makes GoogleTest show Qt's values as text.

#include "Support/Json.h"
#include "Support/Result.h"

#include <QUrl>

#include <gmock/gmock.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    PrintTo(QString::fromUtf8(bytes), out);
}

inline void PrintTo(const QUrl& url, std::ostream* out) {
    PrintTo(url.toEncoded(), out);
}

inline void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << Json::compact(value).toStdString();
}

inline void PrintTo(const QJsonObject& object, std::ostream* out) {
    PrintTo(QJsonValue(object), out);
}

inline void PrintTo(const QJsonArray& array, std::ostream* out) {
    PrintTo(QJsonValue(array), out);
}

inline void PrintTo(const Failure& failure, std::ostream* out) {
    *out << "failure " << static_cast<int>(failure.kind) << ": " << failure.message.toStdString();
}

/// A result shows its value, or why there is none.
template <typename T>
void PrintTo(const Result<T>& result, std::ostream* out) {
    if (!result)
        PrintTo(result.error(), out);
    else if constexpr (std::is_void_v<T>)
        *out << "success";
    else
        *out << testing::PrintToString(*result);
}

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

/// `EXPECT_THAT(reply, HasText("sunny"))`
MATCHER_P(HasText, text, "contains " + testing::PrintToString(QString(text))) {
    return QString(arg).contains(QString(text));
}
