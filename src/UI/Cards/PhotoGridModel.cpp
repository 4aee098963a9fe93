/*
 * Presents the photo hits in AppState as tiles and tracks which one is selected. Quick Look takes
 * a detour: preview() asks the searcher, and the searcher's signal opens the QuickLookModel owned
 * here, so a request raised elsewhere through the searcher opens the same window.
 */
#include "UI/Cards/PhotoGridModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Workspace/Workspace.h"
#include "Tools/Files/PhotoSearcherService.h"

PhotoGridModel::PhotoGridModel(const AppState& state, PhotoSearcherService& searcher, Workspace& workspace)
    : m_state(state), m_searcher(searcher), m_workspace(workspace) {
    connect(&state, &AppState::photoHitsChanged, this, [this] {
        // The old index means nothing in a new list. It is reset first, so listeners to changed
        // already see -1.
        setSelectedIndex(-1);
        Q_EMIT changed();
    });
    connect(&searcher, &PhotoSearcherService::quickLookRequested, &m_quickLook, &QuickLookModel::open);
}

bool PhotoGridModel::isPresent() const {
    return !m_state.photoHits().isEmpty();
}

QVariantList PhotoGridModel::tiles() const {
    QVariantList tiles;
    for (const PhotoHit& hit : m_state.photoHits())
        tiles.append(QVariantMap{{"filename", hit.filename}, {"formattedDate", hit.formattedDate}});
    return tiles;
}

QVariant PhotoGridModel::thumbnail(int index) const {
    return m_state.photoHits().value(index).thumbnail;
}

void PhotoGridModel::select(int index) {
    setSelectedIndex(index);
    preview();
}

void PhotoGridModel::preview() {
    // With nothing selected the index is -1, and value() falls back to the first hit. The test for
    // an empty list must come before, as first() needs an element.
    if (const auto& hits = m_state.photoHits(); !hits.isEmpty())
        m_searcher.openQuickLook(hits.value(m_selectedIndex, hits.first()), hits);
}

void PhotoGridModel::reveal(int index) {
    if (const QUrl url = m_state.photoHits().value(index).url; !url.isEmpty())
        m_workspace.reveal(url.toLocalFile());
}
