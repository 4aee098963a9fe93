#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Support/Async.h"
#include "Support/Log.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Files/OrganizationPlan.h"

LOG_CATEGORY(lcCoPilot, "copilot")

using namespace std::chrono_literals;

namespace {

/// The plan as it was carried out. The counts are those of the files that really moved.
OrganizationPreview appliedPlan(const OrganizationPreview& plan, const MoveOutcome& outcome, qsizetype remaining) {
    auto applied = OrganizationPlan::applied(plan, outcome);
    applied.summaryText = QString("Organized %1 files into %2 clean folders (%3 loose files remaining).")
                              .arg(outcome.done.size())
                              .arg(outcome.done.isEmpty() ? 0 : applied.afterGroups.size())
                              .arg(remaining);
    if (!applied.notice.isEmpty())
        applied.summaryText += ' ' + applied.notice;
    return applied;
}

} // namespace

void AlwaysOnCoPilotService::acceptCurrentWhisper() {
    if (!m_currentSuggestion || m_isOrganizingLive)
        return;
    runLiveOrganization(*m_currentSuggestion, m_liveRun.restart());
}

QCoro::Task<> AlwaysOnCoPilotService::runLiveOrganization(WhisperSuggestion accepted, std::stop_token stop) {
    const auto alive = m_lifetime.token();
    setOrganizingLive(true);
    m_sinceLastRun.start();

    // A folder that cannot be listed plans nothing, and the run reports no files.
    const auto planned = co_await m_with.organizer.buildOrganizationPlan(accepted.targetDirectory, {}, false, alive);
    if (alive.stop_requested())
        co_return;
    OrganizationPreview plan = planned.value_or(OrganizationPreview{.targetDirectory = accepted.targetDirectory});
    const auto& operations = plan.operations;
    const qint64 total = std::max<qint64>(operations.size(), 1);
    setLiveTotalCount(total);
    setLiveRemainingCount(total);

    MoveOutcome outcome;
    for (qsizetype index = 0; index < operations.size() && !stop.stop_requested(); ++index) {
        const FileMoveOperation& operation = operations[index];
        setLiveRemainingCount(std::max<qint64>(total - index, 0));
        setMessage(QString("Organizing %1 of %2 files into %3…")
                       .arg(m_liveRemainingCount)
                       .arg(total)
                       .arg(operation.categoryFolder));
        // One file at a time, so that a cancel between two files leaves nothing half done.
        const auto moved = co_await Async::run([operation] { return OrganizationPlan::perform(operation); });
        if (alive.stop_requested())
            co_return;
        if (moved)
            outcome.done.append(*moved);
        else
            outcome.failed.append(operation);
        co_await Async::sleep(m_with.pacing, stop);
        if (alive.stop_requested())
            co_return;
    }

    const qsizetype remaining = operations.size() - outcome.done.size();
    const bool isCurrent = !stop.stop_requested(); // Else the pill may already show something else.
    if (isCurrent)
        setLiveRemainingCount(0);
    m_with.organizer.setLastAppliedOperations(outcome.done);
    auto applied = appliedPlan(plan, outcome, remaining);
    applied.canUndo = !m_with.organizer.lastAppliedOperations().isEmpty();
    Q_EMIT m_with.organizer.previewUpdated(applied, std::nullopt, {});
    m_with.organizer.recordActivityRun(FileActivity::organizeRun(applied, outcome.done));
    qCInfo(lcCoPilot).noquote() << applied.summaryText;

    if (isCurrent) {
        setMessage(QString("Done! Organized %1 files (%2 remaining)").arg(outcome.done.size()).arg(remaining));
        setOrganizingLive(false);
    }
    Q_EMIT suggestionAccepted(accepted, {.moved = outcome.done.size(), .remaining = remaining});
    if (alive.stop_requested() || !isCurrent)
        co_return;

    if (co_await Async::sleep(900ms, stop) && !alive.stop_requested())
        dismissWhisper();
}
