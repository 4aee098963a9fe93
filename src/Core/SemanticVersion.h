#pragma once

#include <QString>

#include <compare>

struct SemanticVersion {
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;

    /// Reads whatever it is given: "v1.2" is 1.2.0, "1.2.3-rc1" is 1.2.3, and an empty text is 1.0.0.
    static SemanticVersion parse(const QString& text);

    /// The text behind exactly one "v".
    static QString display(const QString& text);

    auto operator<=>(const SemanticVersion&) const = default;
};
