/*
 * Puts the settings model together from the shared services and registers a page factory for each
 * section. `makeStandardSettings` creates the root model, and `addStandardPages` fills its map of
 * pages. The factories run later, when `SettingsRootModel::buildPage` needs a page, and each
 * returns a new model that the root then owns. They capture the root by reference, which holds
 * because the root itself owns the map they are stored in.
 */
#include "UI/Settings/StandardSettingsPages.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/Local/HardwareProfile.h"
#include "Brain/Local/LocalLLMService.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Brain/Local/ModelServerCheck.h"
#include "Brain/Local/ModelStore.h"
#include "Brain/Local/SpeechModels.h"
#include "Brain/Router/CloudLLMRouterService.h"
#include "Cloud/AccountAuthService.h"
#include "Cloud/AppUpdateService.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Evaluation/TrainingEvaluationLogger.h"
#include "Input/DesktopShortcut.h"
#include "Input/HotKeyManager.h"
#include "Mouth/TTSService.h"
#include "Platform/Session/LoginItem.h"
#include "Platform/Windows/DesktopWindows.h"
#include "Platform/Workspace/Workspace.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Settings/ServiceAddresses.h"
#include "Settings/SupabaseConfig.h"
#include "Tools/Apps/MacAppControllerService.h"
#include "UI/Data/DataDashboardModel.h"
#include "UI/Data/ScorecardPanelModel.h"
#include "UI/Settings/AdvancedSettingsModel.h"
#include "UI/Settings/AppConnectionsHubModel.h"
#include "UI/Settings/AppPermissionsModel.h"
#include "UI/Settings/BrainSettingsModel.h"
#include "UI/Settings/GeneralSettingsModel.h"
#include "UI/Settings/SpeechModelRow.h"
#include "UI/Settings/VoiceSettingsModel.h"

std::unique_ptr<SettingsRootModel> makeStandardSettings(AppState& state) {
    // `Services` holds references, so the shared instances must outlive the returned model. The
    // designated initializers have to keep the order in which the struct declares its fields.
    auto root = std::make_unique<SettingsRootModel>(SettingsRootModel::Services{
        .state = state,
        .settings = AppSettings::shared(),
        .brains = BrainManager::shared(),
        .hotKeys = HotKeyManager::shared(),
        .reviews = BetaReviewService::shared(),
        .auth = AccountAuthService::shared(),
        .workspace = Workspace::shared(),
        .server = ModelServerCheck::shared(),
    });
    // The pages must be in place before the window is first shown. A section shown without a page
    // gets an empty view, and since `m_pageTab` is set all the same, it would not be built again
    // until another section had been shown.
    addStandardPages(*root);
    return root;
}

/// In the order of the sections.
void addStandardPages(SettingsRootModel& root) {
    // Has to be a reference: a copy would take the pages and be dropped at the end of this
    // function.
    SettingsPages& pages = root.pages();
    using Tab = SettingsTab;

    // Your Data
    pages.add(Tab::data, "Data/DataDashboardView", [&root] {
        // Made anew on each visit to the section, together with the hub embedded below, so nothing
        // kept only in these models survives a switch to another section.
        auto page = std::make_unique<DataDashboardModel>(DataDashboardServices::standard());
        page->embedAppsHub("Settings/UniversalAppConnectionsExpandableHub",
                           std::make_unique<AppConnectionsHubModel>(PermissionManager::shared(),
                                                                    MacAppControllerService::shared(),
                                                                    DesktopWindows::shared()));
        // Queued: the switch drops this page, which is still handling the click.
        QObject::connect(page.get(), &DataDashboardModel::navigateTo, root.nav(), &NavigationModel::selectTitle,
                         Qt::QueuedConnection);
        // Qt drops the connections of a deleted sender, so repeated visits leave none behind on
        // the navigation model. A queued call already posted still arrives, as it waits with the
        // receiver and not with the page.
        return page;
    });

    // Settings
    pages.add(Tab::general, "Settings/GeneralSettingsView", [&root] {
        // The struct is const here, but that doesn't reach through its reference members, so the
        // page still gets services it can change.
        const auto& with = root.services();
        // The two login entries are passed as functions and not as results, so the page can ask
        // for the login state and set it at any time, not just when it is built.
        auto page = std::make_unique<GeneralSettingsModel>(GeneralSettingsModel::Services{
            .state = with.state,
            .settings = with.settings,
            .updater = AppUpdateService::shared(),
            .hotKeys = with.hotKeys,
            .desktopShortcut = DesktopShortcut::shared(),
            .defaults = Defaults::shared(),
            .uploads = PendingUploadQueue::shared(),
            .voice = TTSService::shared(),
            .isLaunchingAtLogin = LoginItem::isEnabled,
            .setLaunchingAtLogin = LoginItem::setEnabled,
            .coPilot = &AlwaysOnCoPilotService::shared(),
        });
        // One signal is passed on to another, so the page needs to know neither the root nor the
        // window. From the root it travels on to `SettingsWindowController::showOnboarding`.
        QObject::connect(page.get(), &GeneralSettingsModel::showOnboarding, &root,
                         &SettingsRootModel::showOnboardingRequested);
        return page;
    });

    // Select Models
    pages.add(Tab::brain, "Settings/BrainSettingsView", [&root] {
        // The `serverPID` callback below is kept beyond this call. Capturing a reference by
        // reference binds to the manager itself and not to this local name, so it is the manager
        // that has to outlive the page.
        BrainManager& brains = root.services().brains;
        // `sampleMemory` and `serverPID` are callables, so each call takes a new reading, and a
        // server started later is found as well. `chip` and `simulatedGB` are plain values read
        // once, while the page is being built.
        return std::make_unique<BrainSettingsModel>(BrainSettingsModel::Services{
            .cards = {.settings = root.services().settings,
                      .brains = brains,
                      .store = ModelStore::shared(),
                      .registry = ModelRegistryAndUpdateService::shared(),
                      .router = CloudLLMRouterService::shared(),
                      .server = ModelServerCheck::shared()},
            .sampleMemory = MemoryTelemetry::snapshot,
            .serverPID = [&brains] { return brains.local().server().processID(); },
            .chip = HardwareProfile::current().chip,
            .simulatedGB = MemoryTelemetry::simulatedGB(),
        });
    });

    // Account
    pages.add(Tab::account, "Account/AccountSettingsView",
              [&root] { return std::make_unique<AccountViewModel>(root.services().auth); });

    // App Permissions
    pages.add(Tab::permissions, "Settings/AppPermissionsView", [&root] {
        // The permission, app and window services are the same shared instances the apps hub of
        // Your Data gets, so both places work on the same objects.
        return std::make_unique<AppPermissionsModel>(root.services().settings, PermissionManager::shared(),
                                                     MacAppControllerService::shared(), DesktopWindows::shared());
    });

    // Voice & Audio
    pages.add(Tab::voice, "Settings/VoiceSettingsView", [&root] {
        // Both rows look for their engine while they are being made, that is, each time this
        // section is built. An engine installed while the page is open therefore counts only after
        // another section has been shown and this one selected again; hiding and showing the
        // window keeps the old rows.
        return std::make_unique<VoiceSettingsModel>(root.services().settings, TTSService::shared(),
                                                    SpeechModelRow::recognizer(SpeechModelStore::shared(),
                                                                               ServiceAddresses::shared(),
                                                                               root.services().settings),
                                                    SpeechModelRow::voice(SpeechModelStore::shared()));
    });

    // Advanced
    pages.add(Tab::advanced, "Settings/AdvancedSettingsView", [&root] {
        // The scorecard goes in as a view name and a model of its own, the same pairing that
        // `SettingsPages::Page` uses. Its model is made with this page, while the logger it reads
        // from is shared.
        return std::make_unique<AdvancedSettingsModel>(AdvancedSettingsModel::Services{
            .settings = root.services().settings,
            .keychain = KeychainStore::shared(),
            .config = SupabaseConfig::shared(),
            .fish = TTSService::shared().fish(),
            .hotKeys = root.services().hotKeys,
            .scorecardView = "Data/InstrumentsTrainingScorecardView",
            .scorecardModel = std::make_unique<ScorecardPanelModel>(TrainingEvaluationLogger::shared()),
        });
    });
}
