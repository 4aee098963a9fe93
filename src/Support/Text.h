#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <initializer_list>

/// Text as the user sees it: a "character" here is a grapheme cluster, so no cut splits an accent or an emoji.
namespace Text {

using Phrases = std::initializer_list<QStringView>;

qsizetype characterCount(const QString& text);
QString prefix(const QString& text, qsizetype characters);
QString suffix(const QString& text, qsizetype characters);

/// The first `characters`, followed by the ellipsis only when something was cut.
QString truncated(const QString& text, qsizetype characters, const QString& ellipsis = "…");

/// Each word with a capital first letter and the rest in lower case.
QString capitalized(const QString& text);

/// Lower case without accents, for comparing: "Zürich" gives "zurich".
QString folded(const QString& text);

/// Split at LF, CR LF and CR.
QStringList lines(const QString& text, Qt::SplitBehavior behavior = Qt::KeepEmptyParts);

/// Whether one of the phrases occurs anywhere, case included: `containsAny(lowered, {u"rain", u"snow"})`.
bool containsAny(QStringView text, Phrases phrases);

/// Where the word or phrase occurs with no letter or digit touching it, ignoring case; -1 when nowhere.
qsizetype indexOfWord(QStringView text, QStringView phrase, qsizetype from = 0);
bool containsWord(QStringView text, QStringView phrase);
bool containsAnyWord(QStringView text, Phrases phrases);

/// A pattern whose \w, \b and \s know all of Unicode. Keep it in a `static const`.
QRegularExpression pattern(const QString& source, QRegularExpression::PatternOptions options = {});

/// "%.Nf", with a full stop in every locale.
QString fixed(double value, int decimals);

/// "1 file", "2 files". The plural defaults to the singular and an "s".
QString counted(qint64 count, const QString& singular, const QString& plural = {});

} // namespace Text
