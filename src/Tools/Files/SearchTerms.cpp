/*
 * Turns a request into search words, and decides which file types and folders a search covers.
 * Keywords come out in lower case, so whatever they are compared with must be lowered too.
 */
#include "Tools/Files/SearchTerms.h"

#include "Platform/Folders/Folders.h"
#include "Support/Text.h"

#include <QFileInfo>
#include <QSet>

namespace {

constexpr qsizetype mostKeywords = 8;

bool isStopWord(const QString& word) {
    static const QSet<QString> words{
        "show",   "me",     "photos",  "photo",     "pictures", "picture", "images", "image",    "find",
        "search", "look",   "looking", "for",       "of",       "my",      "the",    "a",        "an",
        "in",     "on",     "at",      "from",      "with",     "that",    "have",   "has",      "please",
        "pleasy", "can",    "you",     "recent",    "latest",   "all",     "some",   "any",      "file",
        "files",  "called", "named",   "something", "somthing", "like",    "or",     "and",      "open",
        "pull",   "up",     "where",   "is",        "are",      "doc",     "docs",   "document", "documents"};
    return words.contains(word);
}

// The leading space in the result keeps it from fusing with the last word of the text it is
// appended to.
QString chapterAbbreviations(const QString& lowered) {
    static const auto section = Text::pattern(R"((?:chapter|chap|ch)\s*(\d+)\s*(?:section|sec|s)\s*(\d+))");
    static const auto chapter = Text::pattern(R"((?:chapter|chap|ch)\s*(\d+))");
    // The longer pattern goes first: the chapter pattern also matches "chapter 5 section 2" and
    // would give "c5" alone.
    if (const auto match = section.match(lowered); match.hasMatch())
        return QString(" c%1s%2 c%1 s%2").arg(match.captured(1), match.captured(2));
    if (const auto match = chapter.match(lowered); match.hasMatch())
        return " c" + match.captured(1);
    return {};
}

} // namespace

QStringList SearchTerms::extractKeywords(const QString& text) {
    static const auto separators = Text::pattern(R"([^\p{L}\p{M}\p{N}]+)");
    const QString lowered = text.toLower();
    QStringList keywords;
    for (const QString& word : (lowered + chapterAbbreviations(lowered)).split(separators, Qt::SkipEmptyParts)) {
        // A single character counts only when it is a number. "chapter 5 section 2" thus gives
        // chapter, 5, section, 2, c5s2, c5 and s2.
        if ((Text::characterCount(word) > 1 || word.front().isNumber()) && !isStopWord(word))
            keywords.append(word);
    }
    keywords.removeDuplicates();
    // Duplicates are gone by now, so they use up none of the eight places. Words keep their order
    // in the text, with the abbreviations last.
    return keywords.mid(0, mostKeywords);
}

bool SearchTerms::isWanted(const QString& extension, const QStringList& fileTypes) {
    return fileTypes.isEmpty() ||
           std::ranges::any_of(fileTypes, [&](const QString& type) { return type.toLower().remove('.') == extension; });
}

QStringList SearchTerms::scopes(QStringList folders) {
    folders.append(Folders::home() + "/Library/Mobile Documents/com~apple~CloudDocs");
    // A plain file at one of these paths is dropped as well, and the list may end up empty.
    folders.removeIf([](const QString& folder) { return !QFileInfo(folder).isDir(); });
    return folders;
}
