/*
 * Finds the place that a question about the weather names, and splits a place into city and
 * qualifier. extractLocation cleans the prompt, tries three patterns from the clearest to the
 * loosest, and passes each capture to sanitizeLocationCandidate, which trims it or rejects it.
 * parseCityAndQualifier is separate: it takes a place that is already isolated. The patterns are
 * static, so each is built once, on first use.
 */
#include "Tools/Web/PlaceNames.h"

#include "Support/Text.h"
#include "Tools/Web/KnownPlaces.h"

namespace {

// clang-format off
const QStringList leadingPlacePhrases{
    "the city of ", "city of ", "the state of ", "state of ", "the town of ", "town of ", "the weather in ",
    "weather in ", "weather for ", "forecast in ", "forecast for ", "like in ", "like at ", "the "};

// The space in front makes sure that only whole words are cut: "Minnow" keeps its ending.
const QStringList trailingPlacePhrases{
    " weather", " forecast", " temperature", " temp", " right now", " now", " today", " tomorrow", " tonight",
    " outside", " please", " thanks", " like"};

// Compared with the whole candidate in lower case, so "cold" is rejected but "Cold Spring" is
// kept.
const QStringList nonPlaceWords{
    "the", "my", "our", "your", "this", "that", "here", "there", "outside", "out", "local", "my area", "my location",
    "current location", "area", "location", "morning", "afternoon", "evening", "night", "weekend", "week", "today",
    "tomorrow", "now", "right now", "like", "when", "where", "why", "who", "is", "are", "it", "me", "us", "current",
    "live", "going", "to", "rain", "snow", "sunny", "cloudy", "cold", "hot", "warm"};

// Unlike the list above, a single one of these among the words rejects the candidate.
const QStringList questionWords{
    "what", "what's", "whats", "how", "how's", "hows", "weather", "forecast", "temperature"};
// clang-format on

QRegularExpression anyCase(const QString& source) {
    return Text::pattern(source, QRegularExpression::CaseInsensitiveOption);
}

QString withoutEndMarks(QString text) {
    static const auto marks = Text::pattern(R"(^[\s?!."']+|[\s?!."']+$)");
    return text.remove(marks);
}

QString withoutFillers(QString text) {
    static const QList<QRegularExpression> fillers{
        anyCase(R"(\b(?:for|to)\s+(?:me|us|you)\b)"),
        anyCase(R"(\bat\s+(?:the\s+moment|this\s+time|night|noon)\b)"),
        anyCase(R"(\bin\s+(?:general|fahrenheit|celsius|kelvin|the\s+morning|the\s+afternoon|the\s+evening)\b)"),
        anyCase(R"(\bin\s+(?:an?|a\s+few|\d+|one|two|three)\s+(?:minute|hour|day|week)s?\b)"),
        anyCase(
            R"(\b(?:pop\s+up|popup|pull\s+up|bring\s+up|show\s+me|tell\s+me|give\s+me|check|look\s+at|look\s+up)\b)"),
    };
    static const auto trailingTime = anyCase(
        R"((?:\s+|,\s*)(?:right\s+now|now|today|tonight|tomorrow|this\s+(?:morning|afternoon|evening|week|weekend)|)"
        R"(next\s+week|on\s+(?:monday|tuesday|wednesday|thursday|friday|saturday|sunday)|outside|out\s+there|)"
        R"(please|pls|thanks|thank\s+you|for\s+today|for\s+tomorrow)[?.!,\s]*$)");

    // The patterns know only straight quotes, so a typed "what’s" or "today’s" would slip past
    // them.
    text.replace(u'‘', u'\'').replace(u'’', u'\'').replace(u'“', u'"').replace(u'”', u'"');
    // A space takes the filler's place, so the words on either side do not run together.
    for (const auto& filler : fillers)
        text.replace(filler, " ");
    // Each pass takes one expression off the end: "Paris tomorrow please" loses "please" and then
    // "tomorrow". Four passes bound the work.
    for (int pass = 0; pass < 4; ++pass)
        text = text.remove(trailingTime).trimmed();
    return withoutEndMarks(text);
}

std::optional<QString> sanitizeLocationCandidate(const QString& candidate) {
    static const auto endMarksAndCommas = Text::pattern(R"(^[\s?!."',]+|[\s?!."',]+$)");
    // Keeps what follows the last " in ", or everything when there is none.
    QString text = withoutEndMarks(candidate.section(" in ", -1, -1, QString::SectionCaseInsensitiveSeps));
    // A single pass, so the order of the list matters. "the " comes last and can remove what an
    // earlier phrase leaves: "weather for the Bronx" becomes "the Bronx" and then "Bronx".
    for (const QString& phrase : leadingPlacePhrases) {
        if (text.startsWith(phrase, Qt::CaseInsensitive))
            text = withoutEndMarks(text.mid(phrase.size()));
    }
    for (const QString& phrase : trailingPlacePhrases) {
        if (text.endsWith(phrase, Qt::CaseInsensitive))
            text = withoutEndMarks(text.chopped(phrase.size()));
    }
    text.remove(endMarksAndCommas);

    const QString lowered = text.toLower();
    const auto isQuestionWord = [](const QString& word) { return questionWords.contains(word); };
    // A pattern that did not match captures an empty string, which ends here as well. That is why
    // extractLocation can pass its captures on unchecked.
    if (Text::characterCount(text) < 2 || nonPlaceWords.contains(lowered) ||
        std::ranges::any_of(lowered.split(' '), isQuestionWord))
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> PlaceNames::extractLocation(const QString& prompt) {
    // Tied to the end of the text, but starting at the first preposition that fits: "forecast for
    // the city of Rome" captures "the city of Rome", and the sanitizer cuts that to "Rome".
    static const auto afterPreposition =
        anyCase(R"(\b(?:in|for|at|around|near|of)\s+([\p{L}\d][\p{L}\p{M}\d\s,.'-]{1,42}?)$)");
    static const auto leadIn =
        anyCase(R"(^(?:(?:can|could|would)\s+you\s+|please\s+)*(?:what(?:'s|s|\s+is)\s+|how(?:'s|s|\s+is)\s+)?)"
                R"((?:the\s+)?(?:current\s+|live\s+|local\s+|today'?s\s+)?)");
    static const auto placeFirst =
        anyCase(R"(^(\p{L}[\p{L}\p{M}\s,.'-]{1,36}?)\s+(?:weather|forecast|temperature|temp)\b)");
    static const auto weatherFirst =
        anyCase(R"(^(?:weather|forecast|temperature|temp)\s+(?:in\s+|for\s+|at\s+)?(\p{L}[\p{L}\p{M}\s,.'-]{1,36})$)");

    QString text = withoutFillers(prompt);
    if (auto place = sanitizeLocationCandidate(afterPreposition.match(text).captured(1)))
        return place;
    // Needed before the next pattern, which starts at the first letter: "What's the Boston
    // weather" becomes "Boston weather" and gives "Boston".
    text = text.remove(leadIn).trimmed();
    if (auto place = sanitizeLocationCandidate(placeFirst.match(text).captured(1)))
        return place;
    // The last resort, for a prompt such as "weather Boston" with no preposition.
    return sanitizeLocationCandidate(weatherFirst.match(text).captured(1));
}

CityAndQualifier PlaceNames::parseCityAndQualifier(const QString& place) {
    static const auto endPunctuation = Text::pattern(R"(^[\s\p{P}]+|[\s\p{P}]+$)");
    const QString text = place.trimmed();
    // Goes first because some nicknames contain a comma: "washington, d.c." would otherwise be
    // split below, with "d.c" as a qualifier that is no state code.
    if (auto alias = KnownPlaces::alias(text))
        return *alias;

    const QString city = text.section(',', 0, 0).remove(endPunctuation);
    // Everything after the first comma is the qualifier. If only spaces or punctuation follow,
    // none is set.
    if (QString qualifier = text.section(',', 1); !city.isEmpty() && !qualifier.isEmpty()) {
        qualifier.remove(endPunctuation);
        return {city, qualifier.isEmpty() ? std::nullopt : std::optional(qualifier)};
    }

    QStringList words = text.split(' ', Qt::SkipEmptyParts);
    // "portland or" becomes "portland" and "OR". At least two words are needed, so that a lone
    // word which is also a code stays a city.
    if (words.size() >= 2 && KnownPlaces::isStateCode(words.last().toUpper())) {
        const QString code = words.takeLast().toUpper();
        return {words.join(' '), code};
    }
    return {text, std::nullopt};
}
