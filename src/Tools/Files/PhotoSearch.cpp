/*
 * Finds pictures that fit a request and loads them for display and for a brain to look at. The
 * request is cut into keywords, the folders are walked once, and the files found are ranked twice:
 * by Spotlight, then by the words in file and folder names. That order holds through the parallel
 * loading to the hits. A picture that fails to load is dropped without a replacement, so fewer
 * hits than asked for may come back.
 */
#include "Tools/Files/PhotoSearch.h"

#include "Platform/Folders/Folders.h"
#include "Platform/Pictures/Pictures.h"
#include "Platform/Search/Spotlight.h"
#include "Support/Dates.h"
#include "Support/Parallel.h"
#include "Tools/Files/SearchTerms.h"

#include <QFileInfo>

namespace {

constexpr int thumbnailEdge = 320;
constexpr int attachmentEdge = 1536;
constexpr qsizetype mostAttachments = 4;

bool isExcluded(const FoundFile& file) {
    // Library folders are skipped, but iCloud Drive lives inside one and stays in.
    return file.path.contains(u"/Library/") && !file.path.contains(u"/Library/Mobile Documents/com~apple~CloudDocs/");
}

/// Here the folder's name counts too, so "beach" finds Beach 2023/IMG_1.jpg.
QStringList matchesByFolder(const QList<FoundFile>& files, const QStringList& keywords) {
    static const QStringList images{"jpg", "jpeg", "png", "heic", "webp", "tiff", "gif", "svg"};
    // The map is sorted by key, so files that miss the fewest words come first. For "beach 2023
    // sunset", Beach 2023/IMG_1.jpg misses one word of three.
    QMap<qsizetype, QStringList> byMisses;
    for (const FoundFile& file : files) {
        if (!images.contains(file.extension()))
            continue;
        const QString haystack = (file.name() + ' ' + file.folderName()).toLower();
        const auto misses =
            std::ranges::count_if(keywords, [&](const QString& word) { return !haystack.contains(word); });
        // A file that misses every word is no match, so an empty keyword list matches nothing
        // here.
        if (misses < keywords.size())
            byMisses[misses].append(file.path);
    }
    QStringList paths;
    for (const QStringList& group : std::as_const(byMisses))
        paths += group;
    return paths;
}

QStringList findPaths(const QStringList& keywords, int limit, const std::stop_token& stop) {
    const QStringList scopes =
        SearchTerms::scopes({Folders::pictures(), Folders::desktop(), Folders::downloads(), Folders::documents()});
    auto files = FolderWalk::files(scopes.isEmpty() ? QStringList{Folders::home()} : scopes, stop);
    files.removeIf(isExcluded);

    QStringList candidates;
    // Twice the limit is asked for, as repeated and unreadable paths are dropped below.
    for (const FoundFile& match :
         Spotlight::search(files, {keywords, Spotlight::Kind::image, 2 * qsizetype{limit}}, stop))
        candidates.append(match.path);
    candidates += matchesByFolder(files, keywords);

    QStringList paths;
    for (const QString& path : std::as_const(candidates)) {
        if (paths.size() < limit && !paths.contains(path) && QFileInfo(path).isReadable())
            paths.append(path);
    }
    return paths;
}

PhotoHit makeHit(const QString& path, const QImage& picture) {
    const QFileInfo file(path);
    const QDateTime date = file.lastModified().isValid() ? file.lastModified() : QDateTime::currentDateTime();
    return {QUrl::fromLocalFile(path), file.fileName(), date, Dates::english(date, "MMM d, yyyy"),
            Pictures::fitted(picture, thumbnailEdge)};
}

} // namespace

PhotoSearchResult PhotoSearch::run(const QString& request, int maxResults, const std::stop_token& stop) {
    const QStringList paths = findPaths(SearchTerms::extractKeywords(request), maxResults, stop);
    std::vector<Result<QImage>> pictures(paths.size());
    // Each task writes only to its own slot, so the vector needs its full size beforehand, and the
    // ranking survives whichever picture finishes first.
    Parallel::forEach(paths.size(), stop,
                      [&](qsizetype index) { pictures[index] = Pictures::load(paths[index], attachmentEdge); });

    PhotoSearchResult result;
    for (qsizetype index = 0; index < paths.size() && !stop.stop_requested(); ++index) {
        if (!pictures[index])
            continue;
        result.hits.append(makeHit(paths[index], *pictures[index]));
        // A picture that yields no attachment leaves its place to a later hit.
        if (result.attachments.size() == mostAttachments)
            continue;
        if (const auto attachment = ImageAttachment::make(*pictures[index]))
            result.attachments.append(*attachment);
    }
    return result;
}
