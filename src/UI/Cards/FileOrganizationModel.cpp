/*
 * Shows the folder plan held in AppState and runs its apply and undo steps as coroutines. Both
 * follow one path: copy the shown plan, mark the model busy, await the organizer, then store the
 * result if the same plan is still shown. The shared busy flag keeps the two from overlapping.
 * Storing a result makes the state signal a change, which refreshes the card.
 */
#include "UI/Cards/FileOrganizationModel.h"

#include "Pipeline/AppState.h"
#include "Tools/Files/FileOrganizerService.h"

#include <QFileInfo>

FileOrganizationModel::FileOrganizationModel(AppState& state, FileOrganizerService& organizer)
    : m_state(state), m_organizer(organizer) {
    connect(&state, &AppState::fileOrganizationPreviewChanged, this, &FileOrganizationModel::changed);
}

bool FileOrganizationModel::isPresent() const {
    return m_state.fileOrganizationPreview().has_value();
}

OrganizationPreview FileOrganizationModel::preview() const {
    // Without a plan, callers read the fields of a default one and need no check of their own.
    return m_state.fileOrganizationPreview().value_or(OrganizationPreview());
}

QVariantList FileOrganizationModel::before() const {
    QVariantList rows;
    for (const QString& name : preview().beforeFiles.mid(0, 5)) {
        // suffix() is the part after the last dot: "a.tar.gz" gives "gz", while "README" gives
        // nothing and falls back to "txt".
        const QString extension = QFileInfo(name).suffix();
        rows.append(QVariantMap{{"text", name.simplified()}, {"extension", extension.isEmpty() ? "txt" : extension}});
    }
    return rows;
}

QVariantList FileOrganizationModel::after() const {
    const auto groups = preview().afterGroups;
    QVariantList rows;
    for (const auto& group : groups)
        rows.append(QVariantMap{{"text", group.line()}, {"extension", group.sampleExtension}});
    return rows;
}

QVariantList FileOrganizationModel::insights() const {
    const auto operations = preview().operations;
    QVariantList rows;
    for (const auto& move : operations) {
        // The limit counts rows added, not moves visited, so a move without an insight does not
        // use up a place.
        if (rows.size() < 4 && !move.contentInsight.isEmpty()) {
            rows.append(QVariantMap{{"fileName", move.fileName.simplified()},
                                    {"insight", move.contentInsight},
                                    {"folder", move.categoryFolder}});
        }
    }
    return rows;
}

QCoro::Task<> FileOrganizationModel::applyShownPlan() {
    if (m_isBusy || !canApply())
        co_return;
    // The token lives in the coroutine's frame, so it can be checked after the await without
    // touching a member.
    const auto alive = m_lifetime.token();
    const OrganizationPreview plan = preview();
    setBusy(true);
    const auto applied = co_await m_organizer.applyOrganizationPlan(plan);
    // Must stay ahead of every use of a member, as the model may be gone by now.
    if (alive.stop_requested())
        co_return;
    setBusy(false);
    // An empty optional never equals a plan, so a result for a cleared preview is dropped too.
    if (m_state.fileOrganizationPreview() == plan) // Else a new turn has begun meanwhile.
        m_state.setFileOrganizationPreview(applied);
}

QCoro::Task<> FileOrganizationModel::undoLastMove() {
    if (m_isBusy || !isPresent())
        co_return;
    const auto alive = m_lifetime.token();
    const OrganizationPreview shown = preview();
    setBusy(true);
    const auto undone = co_await m_organizer.undoLastMove(shown);
    if (alive.stop_requested())
        co_return;
    setBusy(false);
    // As in applyShownPlan(), the undone plan replaces only the one it was made from.
    if (m_state.fileOrganizationPreview() == shown)
        m_state.setFileOrganizationPreview(undone);
}
