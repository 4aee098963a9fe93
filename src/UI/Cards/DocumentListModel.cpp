/*
 * Presents the document search hits in AppState as rows for QML and reveals one of them by its
 * index. Nothing is cached, so rows and indexes refer to the hits as they are at the time of the
 * call.
 */
#include "UI/Cards/DocumentListModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Workspace/Workspace.h"

DocumentListModel::DocumentListModel(const AppState& state, Workspace& workspace)
    : m_state(state), m_workspace(workspace) {
    connect(&state, &AppState::docSearchHitsChanged, this, &DocumentListModel::changed);
}

bool DocumentListModel::isPresent() const {
    return !m_state.docSearchHits().isEmpty();
}

QVariantList DocumentListModel::rows() const {
    QVariantList rows;
    for (const DocSearchHit& hit : m_state.docSearchHits()) {
        // simplified() folds line breaks and runs of spaces into single spaces, so a folder "My
        // Docs" becomes "/My Docs".
        rows.append(QVariantMap{{"fileName", hit.fileName.simplified()},
                                {"extension", hit.fileExtension},
                                {"folder", '/' + hit.folderName.simplified()},
                                {"snippet", hit.snippet}});
    }
    return rows;
}

void DocumentListModel::reveal(int index) {
    if (const QUrl url = m_state.docSearchHits().value(index).url; !url.isEmpty())
        m_workspace.reveal(url.toLocalFile());
}
