/*
 * Picks a name, a preference or a project out of a request with regular expressions, ignoring
 * case. Each function returns the captured words trimmed, or an empty string when nothing fits;
 * only the name passes further checks.
 */
#include "Brain/SecondBrain/ProfileLearning.h"

#include "Support/Text.h"

namespace {

constexpr qsizetype maxNameLength = 28;

/// Articles, prepositions and time words: after one of these, "call me" asks for a call.
bool startsLikeAName(const QString& text) {
    static const auto otherStart = Text::pattern(
        R"((?i)^(?:an?|the|some|my|this|that|)"
        R"(about|after|around|at|back|before|by|during|for|from|in|on|over|through|to|up|via|with|within|)"
        R"(again|anytime|asap|every|later|next|now|once|sometime|soon|today|tomorrow|tonight|right\s+(?:now|away|back)|)"
        R"((?:mon|tues|wednes|thurs|fri|satur|sun)day)(?:\s|$))");
    // The listed word must end there, so "Theo" passes although it begins with "the".
    return !otherStart.match(text).hasMatch();
}

} // namespace

QString ProfileLearning::name(const QString& request) {
    // The name is captured in a lookahead and not consumed, so a second introduction inside the
    // captured stretch still gets its turn if the first is turned down.
    static const auto introduction = Text::pattern(
        R"((?i)(?<!n't |n’t |not |never )\b(?:my name is|call me)\s+(?=(\p{L}(?:[\p{L}\p{M}\p{N} _-]|['’](?=\p{L})){1,80})))");
    static const auto conjunctionOnwards = Text::pattern(
        R"((?i)(?:^|\s)(?:and|but|or|so|because|if|when|whenever|while|as|please|from now on)(?:\s.*)?$)");
    for (const auto& match : introduction.globalMatch(request)) {
        // "when you are free" is cut down to nothing here, and the loop moves on to the next
        // introduction.
        const QString name = match.captured(1).remove(conjunctionOnwards).trimmed();
        if (!name.isEmpty() && Text::characterCount(name) <= maxNameLength && startsLikeAName(name))
            return name;
    }
    return {};
}

QString ProfileLearning::preference(const QString& request) {
    static const auto pattern =
        Text::pattern(R"((?i)\b(i (?:prefer|like|love|always use|usually use) [^.?!\n]{4,80}))");
    // Captures from "I" up to the end of the sentence, at most 80 characters past the verb.
    // Without a match, captured(1) is empty.
    return pattern.match(request).captured(1).trimmed();
}

QString ProfileLearning::project(const QString& request) {
    static const auto pattern =
        Text::pattern(R"((?i)\b(i(?:['’]m| am) (?:building|working on|creating|developing|training) [^.?!\n]{4,90}))");
    return pattern.match(request).captured(1).trimmed();
}
