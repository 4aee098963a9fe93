/*
 * Finds files by walking the user's folders, dropping unwanted types, and scoring the rest by
 * keyword hits in the file and folder names. A Spotlight search over the same files adds a small
 * bonus, and the best few are turned into hits with a snippet. The stop token reaches the walk and
 * the search and is checked between snippets, so a stopped run returns a shorter list, possibly an
 * empty one.
 */
#include "Tools/Files/DocumentSearch.h"

#include "Platform/Folders/Folders.h"
#include "Platform/Search/Spotlight.h"
#include "Tools/Files/FileClassifier.h"
#include "Tools/Files/SearchTerms.h"

#include <QSet>

namespace {

constexpr qsizetype mostHits = 8;
constexpr qsizetype mostSpotlightMatches = 24;
// Less than one folder match (4), so a contents match alone ranks below it, yet it can tip a close
// race: two folder matches and the boost make 11 and beat one name match at 10.
constexpr int spotlightBoost = 3;

struct Scored {
    int score;
    FoundFile file;
};

bool isExcluded(const FoundFile& file, const QStringList& fileTypes) {
    static const QStringList buildProducts{"dylib", "o", "pcm", "dia", "swiftdeps", "db"};
    const QString extension = file.extension();
    return buildProducts.contains(extension) || !SearchTerms::isWanted(extension, fileTypes) ||
           file.path.contains(u"/Library/Caches/");
}

// Each keyword counts once, for the name or else for the folder. Names are lowered here but
// keywords are not, so they must arrive in lower case.
int scorePath(const FoundFile& file, const QStringList& keywords) {
    // With nothing to look for, every file gets a point and stays in the running; Spotlight
    // matches then lead with 4.
    if (keywords.isEmpty())
        return 1;
    const QString name = file.name().toLower();
    const QString folder = file.folderName().toLower();
    int score = 0;
    for (const QString& keyword : keywords) {
        if (name.contains(keyword))
            score += 10;
        else if (folder.contains(keyword))
            score += 4;
    }
    return score;
}

DocSearchHit makeHit(const FoundFile& file) {
    const QUrl url = QUrl::fromLocalFile(file.path);
    const QString extension = file.extension();
    return {url, file.name(), extension.isEmpty() ? "txt" : extension, file.folderName(),
            FileClassifier::extractDocumentSnippet(url)};
}

} // namespace

QList<DocSearchHit> DocumentSearch::run(const QString& query, const QStringList& fileTypes,
                                        const std::stop_token& stop) {
    const QStringList keywords = SearchTerms::extractKeywords(query);
    const QStringList scopes = SearchTerms::scopes({Folders::downloads(), Folders::documents(), Folders::desktop()});
    auto files = FolderWalk::files(scopes.isEmpty() ? QStringList{Folders::home()} : scopes, stop);
    files.removeIf([&](const FoundFile& file) { return isExcluded(file, fileTypes); });

    const auto kind = keywords.isEmpty() ? Spotlight::Kind::document : Spotlight::Kind::any;
    QSet<QString> boosted;
    for (const FoundFile& match : Spotlight::search(files, {keywords, kind, mostSpotlightMatches}, stop))
        boosted.insert(match.path);

    std::vector<Scored> scored;
    for (const FoundFile& file : std::as_const(files)) {
        if (const int score = scorePath(file, keywords) + (boosted.contains(file.path) ? spotlightBoost : 0); score > 0)
            scored.push_back({score, file});
    }
    // With five candidates this is the end of the list; with a hundred, just the first eight
    // places are put in order.
    const auto best = scored.begin() + std::min<qsizetype>(std::ssize(scored), mostHits);
    std::ranges::partial_sort(scored, best, [](const Scored& one, const Scored& other) {
        // Equal scores are ordered by path, so the same files come out in the same order on each
        // run.
        return one.score != other.score ? one.score > other.score : one.file.path < other.file.path;
    });

    QList<DocSearchHit> hits;
    // Making a hit opens the file for its snippet, which is why it waits until the winners are
    // known.
    for (auto entry = scored.begin(); entry != best && !stop.stop_requested(); ++entry)
        hits.append(makeHit(entry->file));
    return hits;
}
