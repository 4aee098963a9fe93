#pragma once

// How far a transcript is from what was said, for the tests and benchmarks of the ears and the voice.

#include <QRegularExpression>
#include <QStringList>

#include <numeric>

namespace WordErrors {

/// Words as they are compared: lower case, no punctuation, small numbers spelled out, "mr" as "mister".
inline QStringList words(QString text) {
    static const QStringList small{"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                   "seven", "eight", "nine", "ten",   "eleven", "twelve"};
    text = text.toLower().replace(QRegularExpression("(\\d+)"), " \\1 ");
    QStringList result;
    for (const QString& word : text.replace(QRegularExpression("[^a-z0-9' ]"), " ").split(' ', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = word.toInt(&isNumber);
        if (isNumber && number >= 0 && number < small.size())
            result.append(small[number]);
        else
            result.append(word == "mr" ? "mister" : word);
    }
    return result;
}

/// The fewest words to insert, delete or replace.
inline qsizetype count(const QStringList& said, const QStringList& heard) {
    std::vector<qsizetype> row(heard.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (const QString& word : said) {
        qsizetype diagonal = row[0]++;
        for (qsizetype index = 0; index < heard.size(); ++index) {
            const qsizetype replaced = diagonal + (word == heard[index] ? 0 : 1);
            diagonal = std::exchange(row[index + 1], std::min({replaced, row[index] + 1, row[index + 1] + 1}));
        }
    }
    return row.back();
}

} // namespace WordErrors
