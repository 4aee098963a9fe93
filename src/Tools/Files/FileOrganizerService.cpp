/*
 * Runs the organizer's jobs as coroutines: it searches documents, sorts a folder or scaffolds a
 * website, and returns a payload text while previews go out by signal. The slow work is done
 * through Async::run, and the service's own state is touched between those waits. A real sort
 * scans, plans, moves, then remembers the moves for undo and logs the run. Since the service may
 * end during a wait, each coroutine that uses its members afterwards first takes a lifetime token
 * and checks it before touching them.
 */
#include "Tools/Files/FileOrganizerService.h"

#include "Core/LaunchFlags.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Settings/AppSettings.h"
#include "Support/Async.h"
#include "Support/ProcessInstance.h"
#include "Tools/Files/DocumentSearch.h"
#include "Tools/Files/OrganizationPlan.h"
#include "Tools/Files/OrganizerDemoData.h"
#include "Tools/Files/OrganizerPayloads.h"
#include "Tools/Files/OrganizerTarget.h"
#include "Tools/Files/WebsiteScaffold.h"

namespace {

// Past runs are read back from this key, so a changed key starts with an empty log.
constexpr auto activityLogKey = "velmora.fileOrganizer.activityLog.v1";
constexpr qsizetype mostRuns = 30;

} // namespace

FileOrganizerService::FileOrganizerService(const AppSettings& settings, Defaults& defaults,
                                           TrainingEvaluationLogger& logger, bool usesDemoData)
    : m_settings(settings), m_defaults(defaults), m_logger(logger), m_usesDemoData(usesDemoData) {
    // One thread makes sorts, undos and scaffolds queue up, so an undo cannot run in the middle of
    // a batch of moves. Searches and scans do not use this pool.
    m_mover.setMaxThreadCount(1);
    loadActivityLog();
}

FileOrganizerService& FileOrganizerService::shared() {
    static auto& instance = makeProcessInstance<FileOrganizerService>(AppSettings::shared(), Defaults::shared(),
                                                                      TrainingEvaluationLogger::shared(),
                                                                      LaunchFlags::current().usesDemoData());
    return instance;
}

QCoro::Task<QString> FileOrganizerService::organizeWorkspace(QString targetPath, Mode mode, QStringList fileTypes,
                                                             bool dryRun, bool codingTeacherMode,
                                                             std::stop_token stop) {
    const auto alive = m_lifetime.token();
    // It reads the two local tokens and no member, so it can be called even after the service has
    // gone.
    const auto isWanted = [&] { return !stop.stop_requested() && !alive.stop_requested(); };
    if (!isWanted())
        co_return OrganizerPayloads::failed(mode, Failure::cancelled());
    if (mode == Mode::searchDocs) {
        const auto hits = co_await searchDocuments(targetPath, fileTypes, stop);
        if (!isWanted())
            co_return OrganizerPayloads::failed(mode, Failure::cancelled());
        Q_EMIT previewUpdated({}, {}, hits);
        co_return OrganizerPayloads::found(hits);
    }

    const auto folder = OrganizerTarget::resolvePath(targetPath, mode);
    if (!folder)
        co_return OrganizerPayloads::failed(mode, folder.error());
    // The setting can turn a real run into a preview but not the reverse: a requested dry run
    // stays dry even under neverAsk.
    dryRun = dryRun || m_settings.filePermissionMode() != FileDownloadAndDeletePermissionMode::neverAsk;
    if (mode == Mode::organizeAllFiles)
        co_return co_await organize(*folder, fileTypes, dryRun, stop);

    const auto scaffold = co_await buildBusinessWebsiteScaffold(*folder, dryRun, codingTeacherMode);
    if (isWanted())
        Q_EMIT previewUpdated({}, scaffold, {});
    // The payload is returned even when the caller has stopped, because files may already have
    // been written; just the signal is held back.
    co_return OrganizerPayloads::scaffolded(scaffold);
}

QCoro::Task<QString> FileOrganizerService::organize(QUrl folder, QStringList fileTypes, bool dryRun,
                                                    std::stop_token stop) {
    const auto alive = m_lifetime.token();
    auto preview = co_await buildOrganizationPlan(folder, fileTypes, dryRun, stop);
    if (!preview)
        co_return OrganizerPayloads::failed(Mode::organizeAllFiles, preview.error());
    // No stop token is passed on: once the moves begin they are carried through, and the list of
    // finished moves is there for undo.
    if (!dryRun && !preview->operations.isEmpty())
        preview = co_await applyOrganizationPlan(*preview);
    if (!stop.stop_requested() && !alive.stop_requested())
        Q_EMIT previewUpdated(*preview, {}, {});
    co_return OrganizerPayloads::organized(*preview);
}

QCoro::Task<QList<DocSearchHit>> FileOrganizerService::searchDocuments(QString query, QStringList fileTypes,
                                                                       std::stop_token stop) {
    // This is a plain function, not a coroutine, so its parameters end when it returns. The work
    // therefore captures copies.
    return Async::run([=] { return DocumentSearch::run(query, fileTypes, stop); });
}

QCoro::Task<Result<OrganizationPreview>>
FileOrganizerService::buildOrganizationPlan(QUrl folder, QStringList fileTypes, bool dryRun, std::stop_token stop) {
    if (const auto allowed = OrganizerTarget::organizable(folder); !allowed)
        co_return fail(allowed.error());
    const auto alive = m_lifetime.token();
    // The scan accepts one token but has two reasons to stop, the caller and the end of the
    // service, so both are joined into this source. A callback on a token that is already stopped
    // fires at once. The source is declared before the callbacks so that it outlives them.
    std::stop_source scanning;
    const auto stopScanning = [&scanning] { scanning.request_stop(); };
    const std::stop_callback onStop(stop, stopScanning);
    const std::stop_callback onDeath(alive, stopScanning);
    auto scanned = co_await Async::run(
        [folder, fileTypes, token = scanning.get_token()] { return OrganizationPlan::scan(folder, fileTypes, token); });
    // Checked before the result is looked at, so a scan cut short is reported as cancelled and not
    // planned from half a list.
    if (scanning.stop_requested())
        co_return fail(Failure::cancelled());
    if (!scanned)
        co_return scanned;
    if (scanned->operations.isEmpty() && m_usesDemoData)
        scanned->operations = OrganizerDemoData::operations(scanned->targetDirectory);
    scanned->canUndo = !m_lastAppliedOperations.isEmpty();
    co_return OrganizationPlan::planned(*scanned, dryRun);
}

QCoro::Task<OrganizationPreview> FileOrganizerService::applyOrganizationPlan(OrganizationPreview plan) {
    const auto alive = m_lifetime.token();
    const auto outcome =
        co_await Async::run([moves = plan.operations] { return OrganizationPlan::performAll(moves); }, &m_mover);
    auto result = OrganizationPlan::applied(plan, outcome);
    // The files have been moved by now, so the result is still returned, but nothing is recorded
    // in a service that has ended.
    if (alive.stop_requested())
        co_return result;
    setLastAppliedOperations(outcome.done);
    result.canUndo = !m_lastAppliedOperations.isEmpty();
    recordActivityRun(FileActivity::organizeRun(result, outcome.done));
    if (result.hasBeenApplied)
        m_logger.recordFolderSortingRun(m_settings.selectedBrain(), rawValue(Mode::organizeAllFiles), plan.summaryText);
    co_return result;
}

QCoro::Task<std::optional<OrganizationPreview>>
FileOrganizerService::undoLastMove(std::optional<OrganizationPreview> currentPreview) {
    if (m_lastAppliedOperations.isEmpty())
        co_return currentPreview;
    const auto alive = m_lifetime.token();
    // The list is emptied before the wait begins, so a second undo started meanwhile finds nothing
    // to do and cannot revert the same moves twice.
    const auto outcome = co_await Async::run(
        [moves = std::exchange(m_lastAppliedOperations, {})] { return OrganizationPlan::revertAll(moves); }, &m_mover);
    if (alive.stop_requested())
        co_return currentPreview;
    if (m_lastAppliedOperations.isEmpty()) // Else a newer apply has taken the list over.
        m_lastAppliedOperations = outcome.failed;
    if (!outcome.done.isEmpty())
        m_logger.recordFolderSortingUndo(m_settings.selectedBrain());
    if (!currentPreview)
        co_return std::nullopt;

    auto result = OrganizationPlan::undone(*currentPreview, outcome);
    result.canUndo = !m_lastAppliedOperations.isEmpty();
    // undoRun needs at least one restored move, so an undo that restored nothing is not logged.
    if (!outcome.done.isEmpty())
        recordActivityRun(FileActivity::undoRun(result.summaryText, outcome.done));
    Q_EMIT previewUpdated(result, {}, {});
    co_return result;
}

QCoro::Task<WebsiteScaffoldPreview> FileOrganizerService::buildBusinessWebsiteScaffold(QUrl root, bool dryRun,
                                                                                       bool codingTeacherMode) {
    const auto alive = m_lifetime.token();
    const auto scaffold =
        co_await Async::run([=] { return WebsiteScaffold::build(root, dryRun, codingTeacherMode); }, &m_mover);
    // A dry run leaves no trace in the log.
    if (dryRun || alive.stop_requested())
        co_return scaffold;
    if (const auto run = FileActivity::scaffoldRun(scaffold); !run.items.isEmpty())
        recordActivityRun(run);
    co_return scaffold;
}

void FileOrganizerService::setLastAppliedOperations(QList<FileMoveOperation> moves) {
    // A run that moved nothing leaves the earlier list in place, so after a sort of five files and
    // then an empty one, undo still restores those five.
    if (!moves.isEmpty())
        m_lastAppliedOperations = std::move(moves);
}

int FileOrganizerService::totalFilesOrganizedCount() const {
    int total = 0;
    for (const auto& run : m_activityLog) {
        // An undo neither adds to the total nor subtracts from it. Previewed sorts are in the log
        // too, but with a count of 0.
        if (run.mode != FileActivity::undoMode)
            total += run.filesCount;
    }
    return total;
}

void FileOrganizerService::recordActivityRun(AutonomousFileRunRecord run) {
    m_activityLog.prepend(std::move(run));
    // The newest run is first, so the cut at 30 drops the oldest.
    m_activityLog = m_activityLog.mid(0, mostRuns);
    auto stored = m_activityLog;
    // The demo run is removed from the stored copy alone: it stays visible in this process but is
    // not saved as a real run. The id is null when no demo run was loaded, and then nothing is
    // filtered.
    stored.removeIf([this](const auto& entry) { return !m_demoRunID.isNull() && entry.id == m_demoRunID; });
    m_defaults.set(activityLogKey, Json::encodeList(stored));
    Q_EMIT activityLogChanged();
}

// The moves kept for undo are not touched, so the last sort can still be undone after the log is
// cleared.
void FileOrganizerService::clearActivityLog() {
    m_activityLog.clear();
    m_defaults.remove(activityLogKey);
    Q_EMIT activityLogChanged();
}

void FileOrganizerService::loadActivityLog() {
    m_activityLog = m_defaults.records<AutonomousFileRunRecord>(activityLogKey);
    // The demo run appears just when nothing was loaded. Its id is kept so that recordActivityRun
    // can recognise it later.
    if (m_activityLog.isEmpty() && m_usesDemoData) {
        m_activityLog = {OrganizerDemoData::run()};
        m_demoRunID = m_activityLog.first().id;
    }
}
