/*
 * Lists the file organizer's logged runs for QML and starts, undoes and reveals its work. runs()
 * builds its rows on first read and keeps them in m_runs until refreshRuns() drops them, which
 * happens when the log changes or a row is expanded or collapsed. The files of a run are not part
 * of its row; itemsOf() looks them up by the run's id. Organizing and undoing report nothing here
 * directly, as their effect arrives through the activity log.
 */
#include "UI/Data/OrganizerTrackerModel.h"

#include "Platform/Workspace/Workspace.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/Data/DataText.h"

namespace {

// This form is also the key in m_expandedRunIDs, so ids that QML hands back must keep it.
QString idText(const QUuid& id) {
    return id.toString(QUuid::WithoutBraces);
}

QVariantList itemRows(const AutonomousFileRunRecord& run) {
    QVariantList rows;
    for (const auto& item : run.items) {
        // A file without an extension is labelled "txt", so the row always has something to show.
        rows.append(QVariantMap{
            {"id", idText(item.id)},
            {"fileName", item.fileName},
            {"extension", item.fileExtension.isEmpty() ? "txt" : item.fileExtension},
            {"toFolder", item.toFolder},
            {"statusLabel", item.statusLabel},
            {"destinationPath", item.destinationPath},
        });
    }
    return rows;
}

} // namespace

OrganizerTrackerModel::OrganizerTrackerModel(FileOrganizerService& organizer, Workspace& workspace)
    : m_organizer(organizer), m_workspace(workspace) {
    connect(&organizer, &FileOrganizerService::activityLogChanged, this, &OrganizerTrackerModel::refreshRuns);
}

int OrganizerTrackerModel::filesOrganized() const {
    return m_organizer.totalFilesOrganizedCount();
}

QString OrganizerTrackerModel::summary() const {
    return QString("%1 organization run(s) · %2 total files tracked")
        .arg(m_organizer.activityLog().size())
        .arg(filesOrganized());
}

QVariantList OrganizerTrackerModel::runs() const {
    // An engaged but empty list counts as cached too, so an empty log is not read again on each
    // call.
    if (m_runs)
        return *m_runs;
    QVariantList& rows = m_runs.emplace();
    const auto& log = m_organizer.activityLog();
    for (const auto& run : log) {
        const QString id = idText(run.id);
        // While the first run's row is being built the list is still empty, so that run is
        // expanded without being in m_expandedRunIDs. Later runs need their id there.
        rows.append(QVariantMap{
            {"id", id},
            {"summary", run.summary},
            {"filesBadge", QString("%1 files").arg(run.filesCount)},
            {"folder", run.targetDirectoryPath},
            {"subtitle", run.targetDirectoryPath + " · " + DataText::shortTimestamp(run.timestamp)},
            {"isExpanded", rows.isEmpty() || m_expandedRunIDs.contains(id)},
        });
    }
    return rows;
}

int OrganizerTrackerModel::runCount() const {
    return static_cast<int>(m_organizer.activityLog().size());
}

// QUuid accepts text without braces. Text that is no id parses to a null QUuid; an id that isn't
// in the log gives an empty list.
QVariantList OrganizerTrackerModel::itemsOf(const QString& runID) const {
    const auto& log = m_organizer.activityLog();
    const auto run = std::ranges::find(log, QUuid(runID), &AutonomousFileRunRecord::id);
    return run == log.end() ? QVariantList() : itemRows(*run);
}

void OrganizerTrackerModel::setRunExpanded(const QString& id, bool isExpanded) {
    // Stops a repeated call with the same state from rebuilding the rows and signalling again.
    if (m_expandedRunIDs.contains(id) == isExpanded)
        return;
    if (isExpanded)
        m_expandedRunIDs.insert(id);
    else
        m_expandedRunIDs.remove(id);
    refreshRuns();
}

/// Bindings hear a change before any connection does, so the cache goes first.
void OrganizerTrackerModel::refreshRuns() {
    m_runs.reset();
    Q_EMIT runsChanged();
}

void OrganizerTrackerModel::organizeDownloads() {
    organize();
}

void OrganizerTrackerModel::undoLastMove() {
    undo();
}

void OrganizerTrackerModel::clearHistory() {
    m_organizer.clearActivityLog();
}

void OrganizerTrackerModel::openFolder(const QString& path) {
    show(path, false);
}

// Selects the file in its folder if it is still there. If the path is empty or the file has since
// been moved or deleted, it opens the run's folder instead.
void OrganizerTrackerModel::revealFile(const QString& destinationPath, const QString& runFolder) {
    const QFileInfo file(destinationPath);
    if (!destinationPath.isEmpty() && file.exists())
        show(destinationPath, true);
    else
        show(runFolder, false);
}

/// The organizer decides whether to move or only to plan, and logs what it did; the list shows that. The run goes on
/// when the page closes.
QCoro::Task<> OrganizerTrackerModel::organize() {
    // Nothing of this model is touched after the wait, so unlike show() it needs no stop token.
    co_await m_organizer.organizeWorkspace("~/Downloads", FileOrganizerService::Mode::organizeAllFiles, {}, false,
                                           true);
}

QCoro::Task<> OrganizerTrackerModel::undo() {
    co_await m_organizer.undoLastMove(std::nullopt);
}

// Takes the path by value: the callers pass references that may be gone by the time the coroutine
// resumes, and the failure message still needs the text.
QCoro::Task<> OrganizerTrackerModel::show(QString path, bool selectingIt) {
    const auto stop = m_lifetime.token();
    const auto shown = selectingIt ? co_await m_workspace.reveal(path) : co_await m_workspace.openPath(path);
    // The page may have closed during the wait, and setFailure() would then act on a destroyed
    // model.
    if (!stop.stop_requested())
        setFailure(shown ? QString() : "Couldn't show " + path + ": " + shown.error().message);
}
