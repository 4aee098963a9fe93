/*
 * Assembles the command bar's model from the shared services. makeStandardBar() creates the bar,
 * gives it a brain status that is either fixed or kept up to date by followBrain(), and then lets
 * addItems() register the pills, the banner and the cards. Each item pairs the path of a QML view
 * with the model behind it, filed under a place in the bar. Several of those models keep a
 * reference to the AppState, which must therefore outlive them.
 */
#include "UI/CommandBar/StandardBarItems.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/SecondBrain/SecondBrainService.h"
#include "Core/LaunchFlags.h"
#include "Input/HotKeyManager.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Workspace/Workspace.h"
#include "Settings/AppSettings.h"
#include "Tools/Calls/CloudCallerAgentService.h"
#include "Tools/Files/FileOrganizerService.h"
#include "Tools/Files/PhotoSearcherService.h"
#include "Tools/Navigator/QuilloLaptopNavigatorService.h"
#include "UI/Account/UpdatePillViewModel.h"
#include "UI/Apps/PermissionBannerModel.h"
#include "UI/Cards/ArchitectureInspectorModel.h"
#include "UI/Cards/ChartCardModel.h"
#include "UI/Cards/CitationPillsModel.h"
#include "UI/Cards/DocumentListModel.h"
#include "UI/Cards/FileOrganizationModel.h"
#include "UI/Cards/LaptopCardModel.h"
#include "UI/Cards/LiveCallCardModel.h"
#include "UI/Cards/PhotoGridModel.h"
#include "UI/Cards/SceneCardModel.h"
#include "UI/Cards/TableCardsModel.h"
#include "UI/Cards/WeatherStripModel.h"
#include "UI/CommandBar/SecondBrainModel.h"
#include "UI/CommandBar/SpeechModelsOfferModel.h"

namespace {

/// In the order in which they show.
void addItems(CommandBarModel& bar, AppState& state) {
    // Header: the app update
    bar.add(BarPlace::header, "Account/AppUpdateAvailablePill", new UpdatePillViewModel(AppUpdateService::shared()));

    // Header: the offer of the speech models, which demonstrations do without
    if (!LaunchFlags::current().usesDemoData())
        bar.add(BarPlace::header, "CommandBar/SpeechModelsOfferPill",
                new SpeechModelsOfferModel(state, Defaults::shared(),
                                           std::make_unique<SpeechModelsSetup>(SpeechModelStore::shared())));

    // Header: the second brain
    bar.add(BarPlace::header, "CommandBar/SecondBrainPill", new SecondBrainModel(SecondBrainService::shared(), state));

    // Banner: the permission request
    auto* banner = new PermissionBannerModel(state);
    // The banner only signals the user's consent; the bar's model carries out the permission and
    // the run. This is the one item wired back to the bar, which is why its model needs a variable
    // of its own.
    QObject::connect(banner, &PermissionBannerModel::allowAndRun, &bar, &CommandBarModel::allowAndRunPermission);
    bar.add(BarPlace::banner, "Apps/InlinePermissionBannerView", banner);

    // Cards: the live call
    bar.add(BarPlace::cards, "Cards/LiveCallHUDCard", new LiveCallCardModel(state, CloudCallerAgentService::shared()));

    // Cards: the laptop report
    bar.add(BarPlace::cards, "Cards/QuilloLaptopInspectionCard",
            new LaptopCardModel(state, QuilloLaptopNavigatorService::shared()));

    // Cards: the 3D scene, the chart, the tables
    bar.add(BarPlace::cards, "Cards/Interactive3DViewportCard", new SceneCardModel(state, Workspace::shared()));
    // Chart and tables draw on the AppState alone, while the scene above them also takes the
    // Workspace.
    bar.add(BarPlace::cards, "Cards/InteractiveChartStudioCard", new ChartCardModel(state));
    bar.add(BarPlace::cards, "Cards/TableCardsColumn", new TableCardsModel(state));

    // Cards: the weather
    bar.add(BarPlace::cards, "Cards/NativeWeatherStrip", new WeatherStripModel(state));

    // Cards: photos, the file plan, the website scaffold, documents
    auto& organizer = FileOrganizerService::shared();
    // The order of calls from here on still sets the order on screen, so a card moved in this list
    // moves in the bar too.
    bar.add(BarPlace::cards, "Cards/PhotoQuickLookGridView",
            new PhotoGridModel(state, PhotoSearcherService::shared(), Workspace::shared()));
    // The file plan and the website scaffold work with the same organizer instance, so both cards
    // see the same state of it.
    bar.add(BarPlace::cards, "Cards/FileOrganizationTreeCard", new FileOrganizationModel(state, organizer));
    bar.add(BarPlace::cards, "Cards/ArchitectureInspectorCard",
            new ArchitectureInspectorModel(state, organizer, Workspace::shared()));
    bar.add(BarPlace::cards, "Cards/DocumentSearchListView", new DocumentListModel(state, Workspace::shared()));

    // Sources: the citations
    bar.add(BarPlace::sources, "Cards/CitationPillsRow", new CitationPillsModel(state, Workspace::shared()));
}

// Copies the brain's status line and availability into the bar, now and at each status change. The
// lambda holds both by reference; with the bar as the connection's context and the brain as its
// sender, the connection ends when either is destroyed.
void followBrain(CommandBarModel& bar, const BrainManager& brain) {
    const auto update = [&bar, &brain] {
        bar.setBrainStatusLine(brain.statusLine());
        bar.setBrainAvailable(brain.isAvailable());
    };
    QObject::connect(&brain, &BrainManager::statusChanged, &bar, update);
    // The signal tells only of later changes, so without this first call the bar would show no
    // status until one came.
    update();
}

} // namespace

std::unique_ptr<CommandBarModel> makeStandardBar(AppState& state) {
    // The references that followBrain() and the items take are to the model itself, not to this
    // pointer, so they stay valid when the pointer is moved out to the caller.
    auto bar =
        std::make_unique<CommandBarModel>(state, AppSettings::shared(), HotKeyManager::shared(), Workspace::shared());
    // A scripted run is answered by its script, whichever brain is chosen and whatever would stand in for it.
    if (LaunchFlags::current().mock)
        bar->setBrainStatusLine("Scripted brain · needs no model or key");
    else
        followBrain(*bar, BrainManager::shared());
    // Runs for scripted and real brains alike; only the status line above differs between them.
    addItems(*bar, state);
    return bar;
}
