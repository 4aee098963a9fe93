/*
 * Shows the scaffold preview held in the app state and writes a folder selection back there,
 * leaving it to the state's change signal to bring it round to refresh. Building runs as a
 * coroutine that hands its result to the organizer's previewUpdated signal instead of storing it
 * here.
 */
#include "UI/Cards/ArchitectureInspectorModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Workspace/Workspace.h"
#include "Tools/Files/FileOrganizerService.h"

ArchitectureInspectorModel::ArchitectureInspectorModel(AppState& state, FileOrganizerService& organizer,
                                                       Workspace& workspace)
    : m_state(state), m_organizer(organizer), m_workspace(workspace) {
    connect(&state, &AppState::websiteScaffoldPreviewChanged, this, &ArchitectureInspectorModel::refresh);
    refresh();
}

void ArchitectureInspectorModel::refresh() {
    const auto folders = scaffold().folders;
    QStringList ids;
    for (const auto& folder : folders)
        ids.append(folder.relativePath);
    // Set before changed is emitted, because selectedFolder finds its index in this list.
    setFolderIDs(ids);
    Q_EMIT changed();
}

bool ArchitectureInspectorModel::isPresent() const {
    return m_state.websiteScaffoldPreview().has_value();
}

WebsiteScaffoldPreview ArchitectureInspectorModel::scaffold() const {
    return m_state.websiteScaffoldPreview().value_or(WebsiteScaffoldPreview());
}

ArchitectureFolder ArchitectureInspectorModel::selectedFolder() const {
    const auto shown = scaffold();
    // A selection that matches no folder gives -1, which is raised to 0 for the first folder. With
    // no folders at all, value returns a default one.
    return shown.folders.value(std::max<qsizetype>(0, m_folderIDs.indexOf(shown.selectedFolderID)));
}

void ArchitectureInspectorModel::selectFolder(const QString& id) {
    if (auto shown = m_state.websiteScaffoldPreview()) {
        shown->selectedFolderID = id;
        m_state.setWebsiteScaffoldPreview(shown);
    }
}

void ArchitectureInspectorModel::openRoadmap() {
    m_workspace.open(scaffold().roadmapURL);
}

void ArchitectureInspectorModel::openFolder() {
    m_workspace.open(selectedFolder().fullURL);
}

void ArchitectureInspectorModel::openFirstFile() {
    if (const auto folder = selectedFolder(); !folder.files.isEmpty())
        m_workspace.openPath(folder.fullURL.toLocalFile() + '/' + folder.files.first());
}

QCoro::Task<> ArchitectureInspectorModel::buildScaffold() {
    if (m_isBusy || !isPresent())
        co_return;
    // The token is a local, so it can be checked after the wait before any member is touched.
    const auto alive = m_lifetime.token();
    // A copy, since the state may hold another preview by the time the build ends.
    const auto planned = scaffold();
    setBusy(true);
    const auto built =
        co_await m_organizer.buildBusinessWebsiteScaffold(planned.rootDirectory, false, planned.codingTeacherMode);
    if (alive.stop_requested())
        co_return;
    setBusy(false);
    if (scaffold().rootDirectory == planned.rootDirectory) // Else a new turn has begun meanwhile.
        Q_EMIT m_organizer.previewUpdated({}, built, {});
}
