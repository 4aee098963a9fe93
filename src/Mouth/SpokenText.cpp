/*
 * Turns Markdown into speakable text with regular expressions in a fixed order. Marks that count
 * only where a line begins go first, then each row of the table works on what the rows before it
 * left.
 */
#include "Mouth/SpokenText.h"

#include "Support/Text.h"

namespace {

struct Rewrite {
    Rewrite(const char* source, const char* replacement) : pattern(Text::pattern(source)), replacement(replacement) {}

    QRegularExpression pattern;
    QString replacement;
};

// Order matters: "3 * 4" has to become "3 times 4" before asterisks are dropped, and "°C" is read
// before the bare "°". The last row closes the gap that an emoji leaves before a full stop.
const std::vector<Rewrite>& rewrites() {
    static const std::vector<Rewrite> table{
        {R"(!?\[([^\]]*)\]\([^)]*\))", R"(\1)"},                               // A link or an image.
        {R"(\s*\[\^?\d+(?:,\s*\d+)*\])", ""},                                  // A citation mark.
        {R"(https?://(?:www\.)?([\w-]+(?:\.[\w-]+)*)(?:\S*[\w/])?)", R"(\1)"}, // A web address.
        {R"(</?[a-zA-Z]\w*\s*/?>)", " "},                                      // An HTML tag.
        {R"(^\s*\||\|\s*$)", ""},                                              // The edges of a table row.
        {R"(\s*\|[\s|]*)", ", "},
        {R"((?<=\d)(?: \* |\*|\s?×\s?)(?=\d))", " times "},
        {R"((?<=\d)–(?=\d))", " to "},
        {R"((?<=\s)<(?=\s))", "less than"},
        {R"((?<=\s)>(?=\s))", "greater than"},
        {R"((?<=\b[CF])#)", " sharp"},
        {R"(\s?°\s?C\b)", " degrees Celsius"},
        {R"(\s?°\s?F\b)", " degrees Fahrenheit"},
        {R"(\s?°)", " degrees"},
        {R"(\s&\s)", " and "},
        {R"(\s*(?:→|->)\s*)", " to "},
        {R"(\s[·•]\s)", ", "},
        {R"([*`~]+)", ""},
        {R"([_#<>\[\]{}\\•\p{So}\x{1F3FB}-\x{1F3FF}\x{FE0F}\x{200D}]+)", " "},
        {R"(\s+(?=[.,;:!?](?:\s|$)))", ""},
    };
    return table;
}

} // namespace

QString SpokenText::from(QString markdown, bool beginsLine) {
    static const auto lineMarks = Text::pattern(R"(^\s*(?:(?:>|#{1,6}\s|[-*+•]\s|\[[ xX]\]\s)\s*)+)");
    // Has to precede the table, which would strip the brackets of a "[x]" box and leave its "x" to
    // be read out.
    if (beginsLine)
        markdown.remove(lineMarks);
    for (const auto& [pattern, replacement] : rewrites())
        markdown.replace(pattern, replacement);
    // A table's "|---|---|" row ends up as "---, ---", which has no letter or digit and so gives
    // an empty string.
    const bool hasWord = std::ranges::any_of(markdown, [](QChar character) { return character.isLetterOrNumber(); });
    return hasWord ? markdown.simplified() : QString();
}
