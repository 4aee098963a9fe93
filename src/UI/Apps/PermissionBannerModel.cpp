/*
 * Words the banner from the permission request in the app state, which each getter reads afresh,
 * and passes the state's signal on as its own.
 */
#include "UI/Apps/PermissionBannerModel.h"

#include "Pipeline/AppState.h"

PermissionBannerModel::PermissionBannerModel(const AppState& state) : m_state(state) {
    connect(&state, &AppState::pendingPermissionRequestChanged, this, &PermissionBannerModel::changed);
}

bool PermissionBannerModel::isPresent() const {
    return m_state.pendingPermissionRequest().has_value();
}

QString PermissionBannerModel::title() const {
    return "Velmora needs access to " + request().app.name;
}

QString PermissionBannerModel::detail() const {
    return request().actionSummary + " · Click Allow & Run to connect " + request().app.name;
}

QString PermissionBannerModel::buttonLabel() const {
    return "Allow access to " + request().app.name + " and run";
}

QString PermissionBannerModel::buttonHint() const {
    return "Enables " + request().app.name + " in App Access and immediately executes " + request().actionSummary;
}

PendingPermissionRequest PermissionBannerModel::request() const {
    // Without a pending request the getters work on a default one, so QML may read the texts while
    // the banner is absent.
    return m_state.pendingPermissionRequest().value_or(PendingPermissionRequest());
}
