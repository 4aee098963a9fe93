/*
 * Reads a timer's length out of free text in two stages. Number words are first rewritten as
 * digits and decimals, then the first amount before each unit is picked out and the amounts are
 * added up in seconds. A number without a unit is tried as minutes only when the units gave
 * nothing. Reading a length and asking whether one is mentioned share the same rewriting, so they
 * agree on number words.
 */
#include "Tools/Apps/TimerDuration.h"

#include "Support/Text.h"

#include <cmath>

namespace {

const QStringList smallNumbers{"zero",     "one",     "two",     "three",     "four",     "five",    "six",
                               "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
                               "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const QStringList tens{"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

struct Unit {
    QRegularExpression pattern;
    qint64 seconds;
    QString word;
};

const QString number = R"((?<![\d.])(\d*\.\d+|\d+))";

// Largest unit first: `spelledOut` divides in this order, and `statedIn` takes entry 1 as minutes.
// The look-ahead in each pattern keeps “5 months” from counting as 5 m.
const std::array<Unit, 3>& units() {
    static const std::array<Unit, 3> table{{
        {QRegularExpression(number + R"(\s*(?:hours?|hrs?|h)(?![a-z]))"), 3600, "hour"},
        {QRegularExpression(number + R"(\s*(?:minutes?|mins?|m)(?![a-z]))"), 60, "minute"},
        {QRegularExpression(number + R"(\s*(?:seconds?|secs?|s)(?![a-z]))"), 1, "second"},
    }};
    return table;
}

/// "twenty-five" becomes "25", "an hour and a half" "1.5 hour".
QString withDigits(const QString& text) {
    static const QRegularExpression tensAndOnes("\\b(" + tens.join('|') + ")(?: (" + smallNumbers.mid(1, 9).join('|') +
                                                "))?\\b|\\b(" + smallNumbers.join('|') + ")\\b");
    static const QRegularExpression hundreds(R"(\b(?:(\d) |an? )hundred(?: and)?(?: (\d\d?)\b)?)");
    // Applied from top to bottom, and the order matters: “half an hour” must become “0.5 hour”
    // before the fifth rule makes “1 hour” of “an hour”, while “an hour and a half” needs that
    // rule first to give “1 hour and a half”, then “1.5 hour”.
    static const std::pair<QRegularExpression, QString> fractions[] = {
        {QRegularExpression(R"((\d) point (\d))"), R"(\1.\2)"},
        {QRegularExpression(R"((\d+) and a half\b)"), R"(\1.5)"},
        {QRegularExpression(R"(\b(?:an? )?half (?:an? )?(hour|minute))"), R"(0.5 \1)"},
        {QRegularExpression(R"(\b(?:a )?quarter (?:of )?an hour)"), "15 minutes"},
        {QRegularExpression(R"(\ban? (hour|minute|second(?! timer))\b)"), R"(1 \1)"},
        {QRegularExpression(R"((\d+) (hours?|minutes?) and a half\b)"), R"(\1.5 \2)"},
    };
    QString result = text.toLower().replace('-', ' ').simplified();
    for (auto match = tensAndOnes.match(result); match.hasMatch();
         match = tensAndOnes.match(result, match.capturedStart())) {
        // “twenty five” is (0 + 2) * 10 + 5 = 25. A lone “twenty” finds no ones, and `max` turns
        // the -1 into 0.
        const qsizetype value = match.hasCaptured(3)
                                    ? smallNumbers.indexOf(match.captured(3))
                                    : (tens.indexOf(match.captured(1)) + 2) * 10 +
                                          std::max<qsizetype>(0, smallNumbers.indexOf(match.captured(2)));
        result.replace(match.capturedStart(), match.capturedLength(), QString::number(value));
    }
    for (auto match = hundreds.match(result); match.hasMatch(); match = hundreds.match(result, match.capturedStart())) {
        // “a hundred and 20” has no leading digit, so 1 stands in: 1 * 100 + 20 = 120.
        const int value = std::max(1, match.captured(1).toInt()) * 100 + match.captured(2).toInt();
        result.replace(match.capturedStart(), match.capturedLength(), QString::number(value));
    }
    for (const auto& [pattern, replacement] : fractions)
        result.replace(pattern, replacement);
    // The recognizer's "timer 4.25 minutes", or "time or 4.25 minutes", is "timer for 25 minutes". One who means a
    // fraction says "for".
    static const QRegularExpression spokenFor(R"(\btime(?:r| or) 4\.([1-9]\d)\b)");
    result.replace(spokenFor, R"(timer for \1)");
    return result;
}

QString spelledOut(qint64 seconds) {
    QStringList pieces;
    for (const Unit& unit : units()) {
        if (seconds >= unit.seconds)
            pieces.append(Text::counted(seconds / unit.seconds, unit.word));
        seconds %= unit.seconds;
    }
    return pieces.join(' ');
}

/// Whole amounts keep the units in which they were said: "90 seconds".
std::optional<TimerDuration> sum(const QList<std::pair<QString, const Unit*>>& amounts) {
    double total = 0;
    bool isWhole = true;
    QStringList pieces;
    for (const auto& [digits, unit] : amounts) {
        // A unit that was not said has empty digits and counts as 0. The cap lets an enormous
        // number still exceed `longest` while keeping the rounding below in range.
        const double amount = std::min<double>(digits.toDouble(), TimerDuration::longest + 1);
        total += amount * static_cast<double>(unit->seconds);
        isWhole = isWhole && amount == std::floor(amount);
        if (amount >= 1)
            pieces.append(Text::counted(static_cast<qint64>(amount), unit->word));
    }
    const qint64 seconds = std::llround(total);
    if (seconds < 1)
        return std::nullopt;
    // 1.5 hours is 5400 seconds and not whole, so it is spelled out as “1 hour 30 minutes”.
    return TimerDuration{seconds, isWhole ? pieces.join(' ') : spelledOut(seconds)};
}

} // namespace

std::optional<TimerDuration> TimerDuration::statedIn(const QString& text) {
    static const QRegularExpression bareNumber("(?<![a-z])" + number + "\\b");
    const QString digits = withDigits(text);
    QList<std::pair<QString, const Unit*>> amounts;
    for (const Unit& unit : units())
        amounts.append({unit.pattern.match(digits).captured(1), &unit});
    if (auto duration = sum(amounts))
        return duration;
    return sum({{bareNumber.match(digits).captured(1), &units()[1]}});
}

bool TimerDuration::isMentionedIn(const QString& text) {
    // “twenty” counts too, since it is “20” by the time this looks.
    static const QRegularExpression length(R"(\d|\b(?:hours?|minutes?|seconds|second(?! timer)|hrs?|mins?|secs?)\b)");
    return withDigits(text).contains(length);
}

TimerDuration parseTimerDuration(const QString& text) {
    return TimerDuration::statedIn(text).value_or(TimerDuration{300, "5 minutes"});
}
