/*
 * Reads version texts leniently into three comparable numbers, and tidies them for display without
 * parsing.
 */
#include "Core/SemanticVersion.h"

#include "Support/Text.h"

namespace {

QString withoutLeadingV(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.startsWith('v', Qt::CaseInsensitive) ? trimmed.mid(1) : trimmed;
}

} // namespace

SemanticVersion SemanticVersion::parse(const QString& text) {
    static const auto preReleaseOrBuild = Text::pattern("(?s)[-+].*");
    const QStringList pieces = withoutLeadingV(text).remove(preReleaseOrBuild).split('.', Qt::SkipEmptyParts);
    // Reached by "v" or "-rc1" as well, where nothing is left to split.
    if (pieces.isEmpty())
        return {1, 0, 0};
    const auto number = [&pieces](qsizetype index) {
        // A missing piece reads as empty text and so as 0; other characters are dropped, so "2b"
        // gives 2.
        return pieces.value(index).removeIf([](QChar character) { return !character.isNumber(); }).toLongLong();
    };
    return {number(0), number(1), number(2)};
}

QString SemanticVersion::display(const QString& text) {
    const QString rest = withoutLeadingV(text);
    return rest.isEmpty() ? "v1.0.0" : 'v' + rest;
}
