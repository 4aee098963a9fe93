#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// Hides a tool call from one streamed answer, in each shape that models write one: between the tags, and, for the
/// tools it is told of, as a JSON object of a call's shape, bare, in a fenced block or among other words. What could
/// still become a call is held back until it is one or cannot be.
struct ToolTagFilter {
    static constexpr QLatin1String openingTag{"<tool_call>"};
    static constexpr QLatin1String closingTag{"</tool_call>"};

    /// The tools that a call written as an object may name; with none, only tags are calls.
    QStringList toolNames;
    /// The call and all that followed it: what came after the opening tag, or the object onwards.
    std::optional<QString> captured;
    QString pending; ///< Held back, since it could be the start of a call.

    /// Returns what may be shown now.
    QString feed(const QString& piece);

    /// At the end of the answer: an object that names one of the tools but never closed is taken as the call, which
    /// may be malformed. Anything else that was held back is returned, to be shown.
    QString finish();

    /// The name in a call's object, even one that is not valid JSON.
    static QString calledName(QStringView object);
    /// The text with its single-quoted strings double-quoted, and the literals of Python as JSON writes them: the
    /// form in which small models write calls now and then.
    static QString doubleQuoted(QStringView text);
};
