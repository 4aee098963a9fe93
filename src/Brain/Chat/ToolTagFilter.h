#pragma once

#include <QString>

#include <optional>

/// Hides a tool call that is written as tagged text from one streamed answer.
struct ToolTagFilter {
    static constexpr QLatin1String openingTag{"<tool_call>"};
    static constexpr QLatin1String closingTag{"</tool_call>"};

    std::optional<QString> captured; ///< Everything after the opening tag, once that was seen.
    QString pending;                 ///< Held back, since it could be the start of the opening tag.

    /// Returns what may be shown now.
    QString feed(const QString& piece);
};
