/*
 * Presents the citations in AppState as rows for QML and opens one on request. It stores no copy:
 * each read goes back to the state, whose change signal is passed on as changed.
 */
#include "UI/Cards/CitationPillsModel.h"

#include "Pipeline/AppState.h"
#include "Platform/Workspace/Workspace.h"
#include "Support/Url.h"

CitationPillsModel::CitationPillsModel(const AppState& state, Workspace& workspace)
    : m_state(state), m_workspace(workspace) {
    connect(&state, &AppState::citationsChanged, this, &CitationPillsModel::changed);
}

bool CitationPillsModel::isPresent() const {
    return !m_state.citations().isEmpty();
}

QVariantList CitationPillsModel::citations() const {
    QVariantList pills;
    for (const auto& citation : m_state.citations())
        pills.append(QVariantMap{{"domain", citation.domain}, {"help", citation.title + " — " + citation.id()}});
    return pills;
}

void CitationPillsModel::openCitation(int index) {
    // For an index out of range, value() yields a default-constructed citation where at() would
    // assert.
    if (const QUrl url = m_state.citations().value(index).url; Url::isWeb(url))
        m_workspace.open(url);
}
