/*
 * Hands the blocking photo search to Async::run with its own copies of the arguments, and turns a
 * chosen hit into a signal that carries the list to preview and the place to open it at.
 */
#include "Tools/Files/PhotoSearcherService.h"

#include "Support/Async.h"
#include "Support/ProcessInstance.h"

PhotoSearcherService& PhotoSearcherService::shared() {
    static auto& instance = makeProcessInstance<PhotoSearcherService>();
    return instance;
}

QCoro::Task<PhotoSearchResult> PhotoSearcherService::searchPhotos(QString matching, int maxResults,
                                                                  std::stop_token stop) {
    return Async::run([=] { return PhotoSearch::run(matching, maxResults, stop); });
}

void PhotoSearcherService::openQuickLook(const PhotoHit& hit, const QList<PhotoHit>& among) {
    QList<QUrl> urls;
    for (const PhotoHit& shown : among.isEmpty() ? QList{hit} : among)
        urls.append(shown.url);
    // indexOf gives -1 for a hit outside the list, which becomes 0.
    Q_EMIT quickLookRequested(urls, std::max(0, static_cast<int>(urls.indexOf(hit.url))));
}
