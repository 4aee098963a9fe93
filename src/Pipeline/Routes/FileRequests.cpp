/*
 * Sorts requests by whole-word lists and one path pattern. Small predicates each test for one kind
 * of wish, and the public functions combine them: first whether a turn is about photos or files at
 * all, then which organizer mode it means, then which folder it names. The answers can depend on
 * the disk, because a path may count only if its folder exists.
 */
#include "Pipeline/Routes/FileRequests.h"

#include "Support/Text.h"
#include "Tools/Files/OrganizerTarget.h"

#include <QFileInfo>

using Text::containsAnyWord;

namespace {

// Questions about a method are meant for the brain, not for a file tool. "teach me" lifts that, so
// "teach me how to…" does not count as such a question.
bool asksHowTo(const QString& text) {
    return containsAnyWord(text, {u"how do", u"how to", u"how can", u"how should", u"how would"}) &&
           !containsAnyWord(text, {u"teach me"});
}

// One excluded phrase outweighs any verb: "find out" and "search the web" are not about the user's
// own files.
bool asksToFind(const QString& text) {
    return containsAnyWord(text, {u"find", u"search", u"locate", u"look for", u"looking for", u"show me", u"show my",
                                  u"pull up", u"where is", u"where are", u"where's", u"where did i"}) &&
           !containsAnyWord(text, {u"online", u"the web", u"internet", u"find out", u"show me how"});
}

/// Where a path begins, or -1. A lone "/src" is a word unless it exists.
qsizetype pathStart(const QString& text) {
    // The lookbehind lets a path begin only at the start, after a blank or after an opening quote,
    // so the slash in "and/or" is passed over.
    static const auto path = Text::pattern(R"((?<![^\s"'“‘])(?:~/|\.{1,2}/|/[^\s/]+/|/\w+))");
    for (const auto& match : path.globalMatch(text)) {
        // A match that ends in a slash is taken unchecked: "tidy /home/ann" matches "/home/" and
        // gives 5. A single name such as "/src" must be an existing folder, else the next match is
        // tried.
        if (match.captured().endsWith('/') || QFileInfo(match.captured()).isDir())
            return match.capturedStart();
    }
    return -1;
}

bool hasTidyingVerb(const QString& text) {
    return containsAnyWord(text, {u"organize", u"organise", u"reorganize", u"reorganise", u"tidy", u"clean", u"cleanup",
                                  u"declutter", u"sort"}) &&
           !containsAnyWord(text, {u"sort of"});
}

// A verb alone is too weak, as in "clean up this sentence", so a path or a word for a place must
// come with it.
bool asksToOrganize(const QString& text) {
    return hasTidyingVerb(text) &&
           (pathStart(text) >= 0 || containsAnyWord(text, {u"files", u"folder", u"folders", u"directory", u"downloads",
                                                           u"desktop", u"documents"}));
}

bool asksToScaffold(const QString& text) {
    if (!containsAnyWord(text, {u"website", u"web site", u"site", u"web project"}))
        return false;
    const bool builds = containsAnyWord(text, {u"build", u"create", u"make", u"set up", u"structure"});
    // "scaffold" or "skeleton" is enough beside a word for a site. Otherwise a verb and a second
    // hint are needed: "make a website" fails, "make a website folder" passes.
    return containsAnyWord(text, {u"scaffold", u"skeleton"}) ||
           ((builds || hasTidyingVerb(text)) &&
            containsAnyWord(text, {u"business website", u"business site", u"folder", u"folders", u"files"}));
}

// Words for file types suffice by themselves, but "invoice" and its like need "my": "find my
// invoice" passes, "find an invoice" does not.
bool asksForDocuments(const QString& text) {
    return asksToFind(text) &&
           (containsAnyWord(text, {u"file", u"files", u"document", u"documents", u"doc", u"docs", u"pdf", u"pdfs",
                                   u"spreadsheet", u"spreadsheets"}) ||
            (containsAnyWord(text, {u"my"}) && containsAnyWord(text, {u"invoice", u"invoices", u"receipt", u"receipts",
                                                                      u"resume", u"contract", u"essay"})));
}

} // namespace

bool FileRequests::isPhotoRequest(const QString& text) {
    return asksToFind(text) && !asksHowTo(text) &&
           containsAnyWord(text, {u"photo", u"photos", u"picture", u"pictures", u"pics", u"image", u"images",
                                  u"screenshot", u"screenshots", u"selfie", u"selfies"}) &&
           !containsAnyWord(text, {u"this photo", u"this picture", u"this image", u"this screenshot", u"attached",
                                   u"big picture", u"draw", u"generate"});
}

bool FileRequests::isFileRequest(const QString& text) {
    return !asksHowTo(text) && (asksToScaffold(text) || asksToOrganize(text) || asksForDocuments(text));
}

FileOrganizerMode FileRequests::detectFileOrganizerMode(const QString& text) {
    // An opening search verb settles the mode unless "and" or "then" follows. "Find the folder to
    // organize" is a search, while "find my files and organize them" goes on to the tests below
    // and is organized.
    static const auto opensWithSearch =
        Text::pattern(R"(^\W*(?:please\s+)?(?:find|search|locate|where)\b(?!.*\b(?:and|then)\b))",
                      QRegularExpression::CaseInsensitiveOption);
    if (text.contains(opensWithSearch))
        return FileOrganizerMode::searchDocs;
    // Tested before organizing, since "organize the files for my website" satisfies both and is
    // meant to scaffold.
    if (asksToScaffold(text))
        return FileOrganizerMode::businessWebsiteScaffold;
    // A tidying verb without a place still organizes, as in "tidy up please", unless the text also
    // asks to find something. Whatever is left over becomes a search.
    const bool organizes = asksToOrganize(text) || (hasTidyingVerb(text) && !asksToFind(text));
    return organizes ? FileOrganizerMode::organizeAllFiles : FileOrganizerMode::searchDocs;
}

QString FileRequests::target(const QString& text) {
    const qsizetype start = pathStart(text);
    if (start < 0)
        return text;
    const auto namesFolder = [](const QString& path) {
        const auto folder = OrganizerTarget::resolvePath(path, FileOrganizerMode::organizeAllFiles);
        return folder && QFileInfo(folder->toLocalFile()).isDir();
    };
    // A path may hold blanks, so the longest run of words that names a folder wins.
    QStringList words = text.mid(start).split(' ');
    // With "tidy ~/Old Photos today" it tries "~/Old Photos today", then "~/Old Photos", and stops
    // if that folder exists. If nothing fits, the first word remains and is returned unchecked,
    // here "~/Old".
    while (words.size() > 1 && !namesFolder(OrganizerTarget::withoutPunctuation(words.join(' '))))
        words.removeLast();
    return OrganizerTarget::withoutPunctuation(words.join(' '));
}
