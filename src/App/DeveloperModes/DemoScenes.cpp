/*
 * Fills the interface with fixed sample content, so that each scene can be shown without a real
 * turn. Most scenes write straight to the shared state: a prompt and response first, then the card
 * that belongs to them. The website scene gets its preview from the real organizer in a dry run,
 * and the wizard scene drives the onboarding model through its own methods. Both may run the event
 * loop while they wait. Scenes do not clear what an earlier one left in other fields.
 */
#include "App/DeveloperModes/DemoScenes.h"

#include "App/DeveloperModes/Console.h"
#include "Brain/Local/ModelRegistryAndUpdateService.h"
#include "Tools/Apps/PermissionManager.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/Mascot/MascotIcons.h"

#include <QDir>

using namespace std::chrono_literals;

namespace {

// Shared by the thinking and speaking rows, so both show the same question.
const QString brooklynTomorrow = "What's the weather in Brooklyn tomorrow?";

// Twelve levels that climb to 0.95 at the fifth and then fall away. Only the listening mood shows
// them.
const QList<float> listeningBands{0.22F, 0.38F, 0.65F, 0.88F, 0.95F, 0.82F, 0.71F, 0.56F, 0.44F, 0.35F, 0.24F, 0.18F};

// What the bar shows in one mood; the state is also the key by which barState finds the row.
struct Mood {
    MascotState state;
    QString typed;
    QString lastPrompt;
    QString response;
    AssistantMode mode;
};

// A mood passed to barState needs a row here, because the lookup result is used without a test for
// "not found". If a state appeared twice, the first row would win.
const QList<Mood> moods{
    {MascotState::idle, {}, {}, {}, AssistantMode::assistant},
    {MascotState::listening, "What's the weather in Brooklyn", {}, {}, AssistantMode::assistant},
    {MascotState::thinking, {}, brooklynTomorrow, {}, AssistantMode::searcher},
    {MascotState::speaking,
     {},
     brooklynTomorrow,
     "Tomorrow in Brooklyn: partly cloudy, high of 61°F, low of 49°F. Light winds from the west.",
     AssistantMode::searcher},
    {MascotState::proactiveCoPilot,
     {},
     "Co-Pilot noticed you're working on a website project",
     "Want me to create a clean `assets/` folder and explain the structure?",
     AssistantMode::fileSearcher},
};

// Sets up a finished turn with the mascot speaking. Scenes call it first and then add their own
// card, so wording and card have to agree.
void answer(AppState& state, AssistantMode mode, const QString& prompt, const QString& response) {
    state.setMode(mode);
    state.setMascotState(MascotState::speaking);
    state.setLastPrompt(prompt);
    state.setResponse(response);
}

// Only joins paths, so the folder need not exist: "Downloads" becomes a file URL below the user's
// home.
QUrl inHome(const QString& relative) {
    return QUrl::fromLocalFile(QDir::home().filePath(relative));
}

} // namespace

void DemoScenes::barState(AppState& state, MascotState mood) {
    const Mood& row = *std::ranges::find(moods, mood, &Mood::state);
    const bool isListening = mood == MascotState::listening;
    state.setMascotState(row.state);
    // The same words go into the transcript and the input field, as if speech were being typed.
    // Moods without typed text empty both.
    state.setLiveTranscript(row.typed);
    state.setInputText(row.typed);
    state.setLastPrompt(row.lastPrompt);
    state.setResponse(row.response);
    // The level is the same in every mood; only the bands and the held key tell listening apart.
    state.setAudioLevel(0.75);
    // Other moods get one zero per band, which also clears bands left by an earlier listening
    // scene.
    state.setVoiceBands(isListening ? listeningBands : QList<float>(VoiceLevels::bandCount, 0.0F));
    state.setPanelVisible(true);
    state.setHotKeyHeld(isListening);
    state.setMode(row.mode);
}

void DemoScenes::weatherWithCitations(AppState& state) {
    answer(state, AssistantMode::searcher, "What's the weather in Brooklyn and any coastal advisories?",
           "It's currently 64°F and partly cloudy in Brooklyn with a high of 68°F and a low of 52°F tonight. Light "
           "coastal breezes expected through the evening.");
    // The numbers are the current temperature, the high and the low, and repeat the 64, 68 and 52
    // of the response above.
    state.setWeatherReport(WeatherReport{"Brooklyn, NY", 64, 68, 52, "Partly Cloudy", "cloud.sun.fill"});
    state.setCitations({
        {"National Weather Service", "weather.gov", QUrl("https://www.weather.gov/"), "Forecast"},
        {"Open-Meteo Live", "open-meteo.com", QUrl("https://open-meteo.com/"), "Telemetry"},
        {"NYC Advisories", "nyc.gov", QUrl("https://www.nyc.gov/site/em/index.page"), "Updates"},
    });
}

void DemoScenes::photos(AppState& state, bool dark) {
    answer(state, AssistantMode::photoSearcher, "Show me photos of Velmora and mascot concepts",
           "I found 4 matching mascot images on your Mac via Spotlight. Press Space or click any thumbnail to open a "
           "full-resolution QuickLook preview.");
    // Drawn once and used for all the hits, in the colours of the requested scheme.
    const QImage thumbnail = MascotIcons().adaptiveMascotAvatar(dark ? ColorScheme::dark : ColorScheme::light, 160, 2);
    const QDateTime now = QDateTime::currentDateTime();
    QList<PhotoHit> hits;
    // Four entries, to match the "4 matching" in the response. Each hit carries the present time
    // as its date value, while the date text beside it is the fixed one from this list.
    for (const auto& [name, date] : std::initializer_list<std::pair<QString, QString>>{
             {"velmora_sketch.png", "Oct 24, 2026"},
             {"mascot_color.jpg", "Oct 22, 2026"},
             {"menubar_icon.png", "Oct 21, 2026"},
             {"studio_draft.png", "Oct 19, 2026"},
         })
        hits.append({QUrl::fromLocalFile("/Users/Shared/Pictures/" + name), name, now, date, thumbnail});
    state.setPhotoHits(hits);
}

void DemoScenes::organizedDownloads(AppState& state) {
    answer(state, AssistantMode::fileSearcher, "Organize all messy files in my Downloads folder",
           "I sorted your Downloads folder into clean subdirectories by document type. You can undo the move with 1 "
           "click in the header above.");
    // The groups hold 14 + 9 + 4 + 3 = 30 files in 4 folders, as the summary says. The five names
    // before the move are only a sample of those 30.
    state.setFileOrganizationPreview(OrganizationPreview{
        .targetDirectory = inHome("Downloads"),
        .isDryRun = false,
        .hasBeenApplied = true,
        .canUndo = true,
        .beforeFiles = {"Q3_Client_Invoice_042.pdf", "Stripe_Receipt_Oct.pdf", "Hero_Banner_Retina.png",
                        "Monthly_Revenue.csv", "Archive_Backup.zip"},
        .afterGroups = {{"/Documents/Invoices", "PDFs", "pdf", 14, {}},
                        {"/Media/Images", "Images", "png", 9, {}},
                        {"/Data/Spreadsheets", "CSVs", "csv", 4, {}},
                        {"/Archives", "ZIPs", "zip", 3, {}}},
        .summaryText = "Organized 30 files into 4 clean folders.",
    });
}

void DemoScenes::websiteInspector(AppState& state) {
    answer(state, AssistantMode::fileSearcher, "Scaffold a clean business website and teach me how the folders work",
           "I organized your business website into industry-standard folders, generated `FOLDER_ROADMAP.md`, and "
           "added Coding Teacher header comments to every file.");
    // A dry run: nothing is written.
    auto preview = Console::await(FileOrganizerService::shared().buildBusinessWebsiteScaffold(
                                      inHome("Documents/VelmoraBusinessWebsite"), true, true),
                                  5s);
    // If the organizer needs more than five seconds, the prompt and response stay and no new
    // preview is set.
    if (preview)
        state.setWebsiteScaffoldPreview(std::move(*preview));
}

// Does not use the answer helper, because this turn is still waiting for permission: the mascot is
// idle and no response is set.
void DemoScenes::permissionBanner(AppState& state) {
    const QString prompt = "Create a note in Notes titled \"Q4 Launch Checklist\" with our release items";
    state.setMode(AssistantMode::assistant);
    state.setMascotState(MascotState::idle);
    state.setLastPrompt(prompt);
    const auto notes = PermissionManager::shared().find("Notes");
    // Without an entry for Notes there is no app to ask about, so the scene ends with just the
    // prompt.
    if (!notes)
        return;
    // Carries both the original prompt and the action that waits. The title is the same in both,
    // so a change to one needs the other.
    state.setPendingPermissionRequest(PendingPermissionRequest{
        .id = QUuid::createUuid(),
        .app = *notes,
        .actionSummary = "Create or update note in Notes",
        .originalPrompt = prompt,
        .pendingAction = {.appName = "Notes",
                          .action = "create_note",
                          .title = "Q4 Launch Checklist",
                          .body = "Verify DMG notarization and OTA brain manifest."},
    });
}

void DemoScenes::liveCall(AppState& state) {
    // Named once and inserted everywhere, so the prompt, the response, the call's title and the
    // transcript agree.
    const QString restaurant = "Marlow & Vine";
    answer(state, AssistantMode::assistant, "Call " + restaurant + " in Williamsburg and book a table for 4 at 7:30 PM",
           "**Booked a table for 4 at " + restaurant +
               ", confirmed for 7:45 PM tonight.** The full call summary and the confirmation code were saved to "
               "Notes.app.");
    // The request is for 7:30 PM, but the receptionist offers 7:45 PM, and the response above
    // confirms that later time.
    state.setActiveCallSession(CallSession{
        .id = QUuid::createUuid(),
        .calleeTitle = restaurant + " • Williamsburg",
        .phoneNumber = "(718) 555-0142",
        .status = CallStatus::completed,
        .elapsedSeconds = 42,
        .transcript = {{QUuid::createUuid(), CallSpeaker::receptionist,
                        "Good evening, " + restaurant + " reservations desk. How can I help you?"},
                       {QUuid::createUuid(), CallSpeaker::velmora,
                        "Hi! I'm calling on behalf of " + firstName +
                            " to book a table for 4 tonight, around 7:30 PM if you have it."},
                       {QUuid::createUuid(), CallSpeaker::receptionist,
                        "We have an indoor table for 4 at 7:45 PM. I've confirmed it under " + firstName + "."}},
        .savedToNotes = true,
    });
}

// Fills in what the user would have entered by the given step, moves there, and can then press the
// shortcut.
void DemoScenes::fillWizard(OnboardingModel& wizard, OnboardingModel::Step step, bool isShortcutHeld) {
    using Step = OnboardingModel::Step;
    // The engine step and the held-shortcut scene leave the name and referrer as they are.
    if (step != Step::engine && !isShortcutHeld) {
        wizard.setUserName(firstName);
        wizard.setReferredBy("A friend");
    }
    if (step == Step::grounding) {
        wizard.setGroundingPassword("VELMORA-BETA-7");
        wizard.setAcceptedTerms(true);
    } else if (step == Step::apps) {
        // The choice of apps is kept by the shared permission manager, not by the wizard, so it
        // remains after this wizard is gone.
        PermissionManager::shared().setSelectedApps(
            {BundleID::finder, BundleID::safari, BundleID::notes, BundleID::spotify});
    } else if (step == Step::hotkey && !isShortcutHeld) {
        // Skipping and pressing exclude each other: with the shortcut held, the test must still be
        // open for the press below.
        wizard.skipHotKeyTest();
    }
    wizard.go(step, 1);
    // The wizard moves on the next turn of the event loop, and only on its last card is the shortcut tested.
    Console::pumpUntil([&wizard, step] { return wizard.step() == step; }, 1s);
    // Must follow the wait above, since a press sent before the step changed would meet the
    // previous card.
    if (isShortcutHeld)
        wizard.hotKeyPressed();
}

// Points at the same folder as the website scene. A new id each time makes every call a separate
// suggestion.
WhisperSuggestion DemoScenes::looseAssets() {
    return {
        .id = QUuid::createUuid(),
        .message = "Found 5 loose assets in /project — sort into /assets?",
        .targetDirectory = inHome("Documents/VelmoraBusinessWebsite"),
        .actionKind = WhisperSuggestion::ActionKind::organizeLooseAssets,
    };
}

void DemoScenes::appUpdatePill(AppState& state) {
    // Sets only the mode and the mascot, leaving the bar otherwise as it was.
    state.setMode(AssistantMode::assistant);
    state.setMascotState(MascotState::idle);
}

void DemoScenes::modelUpdateUnderWay() {
    // Sets a download state at 0.68 by hand; no update is started here.
    ModelRegistryAndUpdateService::shared().setOtaState({
        .kind = OTAProgressState::Kind::updating,
        .tier = BrainTier::nimbel,
        .version = "1.1.0",
        .releaseNotes = "Smarter Folder Sorting",
        .fraction = 0.68,
    });
}

// Differs from the wizard's selection: Photos and Calendar are included and Notes is not, so Notes
// is still an app to ask about.
QSet<QString> DemoScenes::demonstrationAllowList() {
    return {BundleID::finder, BundleID::photos, BundleID::safari, BundleID::spotify, BundleID::calendar};
}
