#include "UI/Settings/StandardSettingsPages.h"

#include "Brain/Local/BrainManager.h"
#include "Cloud/AccountAuthService.h"
#include "Cloud/BetaReviewService.h"
#include "Input/HotKeyManager.h"
#include "Platform/Workspace/Workspace.h"
#include "Settings/AppSettings.h"

std::unique_ptr<SettingsRootModel> makeStandardSettings(AppState& state) {
    auto root = std::make_unique<SettingsRootModel>(SettingsRootModel::Services{
        .state = state,
        .settings = AppSettings::shared(),
        .brains = BrainManager::shared(),
        .hotKeys = HotKeyManager::shared(),
        .reviews = BetaReviewService::shared(),
        .auth = AccountAuthService::shared(),
        .workspace = Workspace::shared(),
    });
    addStandardPages(*root);
    return root;
}

/// In the order of the sections.
void addStandardPages(SettingsRootModel& root) {
    SettingsPages& pages = root.pages();
    using Tab = SettingsTab;

    // Your Data

    // Settings

    // Select Models

    // Account
    pages.add(Tab::account, "Account/AccountSettingsView",
              [&root] { return std::make_unique<AccountViewModel>(root.services().auth); });

    // App Permissions

    // Voice & Audio

    // Advanced
}
