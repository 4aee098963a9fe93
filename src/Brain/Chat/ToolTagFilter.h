#pragma once

#include <QString>

#include <optional>

/// Hides a tool call from one streamed answer: one written as tagged text, and an answer that is nothing but a JSON
/// object of a call's shape, as some models write their calls where they were shown tags.
struct ToolTagFilter {
    static constexpr QLatin1String openingTag{"<tool_call>"};
    static constexpr QLatin1String closingTag{"</tool_call>"};

    std::optional<QString> captured; ///< Everything after the opening tag, once that was seen.
    /// Held back, since it could be the start of the opening tag, or all of the answer while that is such an object.
    QString pending;
    bool mayBeBareCall = true; ///< Nothing was shown yet, and all that came could still be such an object.

    /// Returns what may be shown now.
    QString feed(const QString& piece);

    /// All of the answer, when nothing of it was shown since it is such an object, or the start of one: at the end of
    /// the answer, whether it names a tool is the caller's to say.
    std::optional<QString> bareCall() const;
};
