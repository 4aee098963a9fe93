/*
 * Reads numbers out of text written by people. The functions strip or match signs, currency and
 * separators, and then leave the conversion to finite, which turns anything unusable into no
 * value.
 */
#include "Tools/Visuals/WrittenNumbers.h"

#include "Support/Text.h"

namespace {

constexpr QChar minusSign = u'−';

std::optional<double> finite(const QString& text) {
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<double> WrittenNumbers::first(QString text) {
    static const auto number = Text::pattern(R"((-?)\p{Sc}?(\d*\.?\d+))");
    const auto match = number.match(text.remove(',').replace(minusSign, '-'));
    // Joining the two captures drops the currency sign between them: "-$1,200.50" becomes
    // "-1200.50". Without a match both are empty and the result is no value.
    return finite(match.captured(1) + match.captured(2));
}

std::optional<double> WrittenNumbers::whole(QString text) {
    text.remove(',').remove('$').remove('%').replace(minusSign, '-');
    return text == text.trimmed() ? finite(text) : std::nullopt;
}

QList<WrittenNumbers::Labeled> WrittenNumbers::labeled(const QString& text) {
    // A dash after the label counts as the separator, so "Q1 - 40" gives 40 and not -40.
    static const auto pair = Text::pattern(R"((?<!\p{L})(\p{L}[\p{L}\d\s/.-]{1,20})\s*[:=-]\s*)"
                                           R"(([-+−]?\p{Sc}?[-+−]?(?:\d{1,3}(?:,\d{3})+(?!\d)|\d+)(?:\.\d+)?))");
    constexpr int maxPairs = 8;
    QList<Labeled> pairs;
    for (auto matches = pair.globalMatch(text); matches.hasNext() && pairs.size() < maxPairs;) {
        const auto match = matches.next();
        if (const auto value = first(match.captured(2)))
            pairs.append({match.captured(1).simplified(), *value});
    }
    return pairs;
}
