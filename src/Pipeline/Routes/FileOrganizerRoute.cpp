/*
 * Runs one organizer job for a turn about documents, tidying or website folders, then turns the
 * outcome into a thought, a block for the brain's prompt and, except after a search, a reply for
 * when no brain is available. The organizer answers in two ways: a JSON payload is returned to
 * run(), while document hits arrive in the state through the signal that the constructor connects.
 * run() therefore depends on that connection for its search results.
 */
#include "Pipeline/Routes/FileOrganizerRoute.h"

#include "Pipeline/Routes/FileRequests.h"
#include "Support/Json.h"
#include "Support/Text.h"
#include "Tools/Files/FileOrganizerService.h"

namespace {

QString documentsBlock(const QList<DocSearchHit>& hits) {
    QStringList lines{"[Local Document Search Results]"};
    lines += hits.isEmpty()
                 ? "No matching documents were found in the user's folders."
                 : "Found " + Text::counted(hits.size(), "document") + ", which the user now sees in a list:";
    // simplified() folds line breaks inside a snippet into blanks, so that a hit stays on one line
    // of the list.
    for (const DocSearchHit& hit : hits)
        lines += QString("- %1 (%2): %3").arg(hit.fileName, hit.url.toLocalFile(), hit.snippet).simplified();
    return lines.join('\n');
}

QString organizerBlock(const QString& payload) {
    return "[Local File Organizer Result]\n" + payload +
           "\nThe organizer has already run; do not call it again. Unless \"applied\" is true nothing was changed, and "
           "the user can apply a plan from its card. An \"error\" is the reason nothing was done: tell the user.";
}

// An "error" stands in when there is no "summary" text: {"error": "No folder"} gives "No folder".
// A payload that does not parse counts as an empty object and ends as "Planned the website
// folders".
QString outcomeThought(const QString& payload) {
    const QJsonObject result = Json::parseObject(payload.toUtf8()).value_or(QJsonObject());
    if (result.contains("summary") || result.contains("error"))
        return result["summary"].toString(result["error"].toString());
    return result["applied"].toBool() ? "Built the website folders" : "Planned the website folders";
}

} // namespace

FileOrganizerRoute::FileOrganizerRoute(FileOrganizerService& organizer, AppState& state) : m_organizer(organizer) {
    // The state is the context object, so the connection ends with the state or the organizer, not
    // with this route. The lambda must not capture the route for that reason.
    QObject::connect(&organizer, &FileOrganizerService::previewUpdated, &state,
                     [&state](const std::optional<OrganizationPreview>& organization,
                              const std::optional<WebsiteScaffoldPreview>& scaffold, const QList<DocSearchHit>& hits) {
                         state.setFileOrganizationPreview(organization);
                         state.setWebsiteScaffoldPreview(scaffold);
                         state.setDocSearchHits(hits);
                     });
}

bool FileOrganizerRoute::matches(const Turn& turn) const {
    // The empty check comes first, so a turn without words is left alone even in the file searcher
    // mode.
    return !turn.text().isEmpty() &&
           (turn.mode() == AssistantMode::fileSearcher || FileRequests::isFileRequest(turn.text()));
}

QCoro::Task<> FileOrganizerRoute::run(Turn& turn) {
    const auto mode = FileRequests::detectFileOrganizerMode(turn.text());
    const bool searches = mode == FileOrganizerMode::searchDocs;
    turn.setStatus(progressLine(mode));
    turn.addThought(progressLine(mode));

    // The organizer overrules this unless the user chose never to be asked.
    const bool dryRun = !Text::containsAnyWord(turn.text(), {u"apply now", u"move now"});
    // A search needs the whole request as its query, the other modes only the path in it. "tidy
    // ~/Downloads apply now" asks for a real run, since dryRun is then false.
    const QString payload = co_await m_organizer.organizeWorkspace(
        searches ? turn.text() : FileRequests::target(turn.text()), mode, {}, dryRun, true, turn.stopToken());
    if (turn.isCancelled())
        co_return;
    // This refers to the state's own list, so it is read only after the cancellation check.
    const auto& hits = turn.state().docSearchHits();
    turn.addThought(searches ? "Found " + Text::counted(hits.size(), "matching document") : outcomeThought(payload));
    turn.appendBlock(searches ? documentsBlock(hits) : organizerBlock(payload));
    // Without a brain the user still hears which folder was planned, or why none was.
    if (!searches)
        turn.setReplyWithoutBrain(outcomeThought(payload));
}
