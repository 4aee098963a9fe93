/*
 * Searches the user's photos and spreads the result three ways: the hits go to the state for the
 * grid, a text list to the prompt, and the attachments to the brain as images. Nothing is stored
 * if the turn was cancelled during the search.
 */
#include "Pipeline/Routes/PhotoRoute.h"

#include "Pipeline/Routes/FileRequests.h"
#include "Support/Text.h"
#include "Tools/Files/PhotoSearcherService.h"

namespace {

constexpr int mostPhotos = 8;

QString promptBlock(const QList<PhotoHit>& hits) {
    QStringList lines{"[Local Photo Search Results]"};
    lines += hits.isEmpty() ? "No matching photos were found in the user's folders."
                            : "Found " + Text::counted(hits.size(), "photo") + ", which the user now sees in a grid:";
    // A line reads "- beach.jpg (path, date)", and simplified() keeps odd blanks in a name from
    // breaking it.
    for (const PhotoHit& hit : hits)
        lines += QString("- %1 (%2, %3)").arg(hit.filename, hit.url.toLocalFile(), hit.formattedDate).simplified();
    return lines.join('\n');
}

} // namespace

bool PhotoRoute::matches(const Turn& turn) const {
    // Even in the photo searcher mode a turn needs words, because they are the query.
    return !turn.text().isEmpty() &&
           (turn.mode() == AssistantMode::photoSearcher || FileRequests::isPhotoRequest(turn.text()));
}

QCoro::Task<> PhotoRoute::run(Turn& turn) {
    const QString status = "Searching your photos…";
    turn.setStatus(status);
    turn.addThought(status);

    const auto found = co_await PhotoSearcherService::searchPhotos(turn.text(), mostPhotos, turn.stopToken());
    if (turn.isCancelled())
        co_return;
    turn.state().setPhotoHits(found.hits);
    turn.addThought("Found " + Text::counted(found.hits.size(), "matching photo"));
    turn.appendBlock(promptBlock(found.hits));
    // Images that the user attached take precedence, in which case these are dropped.
    turn.offerImages(found.attachments);
}
