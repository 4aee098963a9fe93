/*
 * Passes the updater's change signal on as the pill's own and builds the label from the release on
 * offer, or a bare "App Update" when there is none.
 */
#include "UI/Account/UpdatePillViewModel.h"

#include "Core/SemanticVersion.h"

UpdatePillViewModel::UpdatePillViewModel(AppUpdateService& updater, QObject* parent)
    : QObject(parent), m_updater(updater) {
    connect(&updater, &AppUpdateService::availableUpdateChanged, this, &UpdatePillViewModel::changed);
}

QString UpdatePillViewModel::labelText() const {
    const auto& release = m_updater.availableUpdate();
    return release ? "App Update " + SemanticVersion::display(release->versionNumber) : "App Update";
}
