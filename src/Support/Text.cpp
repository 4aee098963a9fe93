/*
 * Cuts, compares, searches and formats text. Counting and cutting step through grapheme
 * boundaries, while positions and sizes are in UTF-16 units. The whole-word searches all rest on
 * `indexOfWord`, which looks at the characters on either side of a hit.
 */
#include "Support/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <charconv>

namespace {

// Marks count, so a combining accent does not end a word.
bool isWordCharacter(QChar character) {
    return character.isLetterOrNumber() || character.isMark();
}

} // namespace

qsizetype Text::characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString Text::prefix(const QString& text, qsizetype characters) {
    // A grapheme takes at least one UTF-16 unit, so a text this short cannot hold more than
    // `characters` of them.
    if (text.size() <= characters)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype taken = 0; taken < characters; ++taken) {
        if (finder.toNextBoundary() < 0)
            return text;
    }
    // For "e", a combining accent and "a", one character keeps two units, so the accent stays with
    // its letter.
    return text.left(finder.position());
}

QString Text::suffix(const QString& text, qsizetype characters) {
    if (text.size() <= characters)
        return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    for (qsizetype taken = 0; taken < characters; ++taken) {
        if (finder.toPreviousBoundary() < 0)
            return text;
    }
    return text.mid(finder.position());
}

QString Text::truncated(const QString& text, qsizetype characters, const QString& ellipsis) {
    const QString kept = prefix(text, characters);
    // `kept` is the start of `text`, so equal sizes mean that nothing was cut. The ellipsis comes
    // on top of the limit: "abcdef" cut to 3 gives "abc…".
    return kept.size() == text.size() ? text : kept + ellipsis;
}

QString Text::capitalized(const QString& text) {
    QString result = text.toLower();
    bool startsWord = true;
    for (QChar& character : result) {
        if (startsWord)
            character = character.toTitleCase();
        // An apostrophe within a word does not start a new one: "don't stop" becomes "Don't Stop".
        // At the start of a word it leaves `startsWord` set, so "'tis" becomes "'Tis".
        const bool isInnerApostrophe = !startsWord && (character == u'\'' || character == u'’');
        startsWord = !isWordCharacter(character) && !isInnerApostrophe;
    }
    return result;
}

QString Text::folded(const QString& text) {
    // Decomposing comes first: it splits "é" into "e" and a mark, which the next step can remove.
    // The length may change, so positions in the result do not fit the original text.
    QString result = text.normalized(QString::NormalizationForm_D).toCaseFolded();
    result.removeIf([](QChar character) { return character.category() == QChar::Mark_NonSpacing; });
    return result;
}

QStringList Text::lines(const QString& text, Qt::SplitBehavior behavior) {
    // CR LF must go first, or "a\r\nb" would gain an empty line between its two.
    return QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n', behavior);
}

bool Text::containsAny(QStringView text, Phrases phrases) {
    return std::ranges::any_of(phrases, [text](QStringView phrase) { return text.contains(phrase); });
}

qsizetype Text::indexOfWord(QStringView text, QStringView phrase, qsizetype from) {
    if (phrase.isEmpty())
        return -1;
    // A rejected hit moves the search on by one unit: "cat" in "concat cat" is refused at 3, after
    // the "n", and found at 7.
    for (qsizetype start = from; (start = text.indexOf(phrase, start, Qt::CaseInsensitive)) >= 0; ++start) {
        const qsizetype end = start + phrase.size();
        // A neighbour counts only if the phrase's own edge is a word character too, so "c++" is
        // found in "c++11".
        const bool touchesLeft = start > 0 && isWordCharacter(text[start - 1]) && isWordCharacter(phrase.front());
        const bool touchesRight = end < text.size() && isWordCharacter(text[end]) && isWordCharacter(phrase.back());
        if (!touchesLeft && !touchesRight)
            return start;
    }
    return -1;
}

bool Text::containsWord(QStringView text, QStringView phrase) {
    return indexOfWord(text, phrase) >= 0;
}

bool Text::containsAnyWord(QStringView text, Phrases phrases) {
    return std::ranges::any_of(phrases, [text](QStringView phrase) { return containsWord(text, phrase); });
}

QRegularExpression Text::pattern(const QString& source, QRegularExpression::PatternOptions options) {
    QRegularExpression expression(source, options | QRegularExpression::UseUnicodePropertiesOption);
    // Where assertions are compiled out, an invalid source yields an expression that matches
    // nothing.
    Q_ASSERT_X(expression.isValid(), "Text::pattern", qPrintable(source));
    return expression;
}

QString Text::fixed(double value, int decimals) {
    // With a sign and the point, that leaves room for 89 decimals.
    std::array<char, 400> buffer; // The largest double has 309 digits.
    const auto written = std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer.data(), written.ptr - buffer.data());
}

QString Text::counted(qint64 count, const QString& singular, const QString& plural) {
    // Only exactly 1 takes the singular, so zero gives "0 files".
    const QString noun = count == 1 ? singular : plural.isEmpty() ? singular + 's' : plural;
    return QString::number(count) + ' ' + noun;
}
