/*
 * Builds the ordered list of shots and steps that SnapshotRenderer::renderAll walks through once
 * for each appearance. A shot's stage function makes its models and view only when it is called,
 * and hands them over as a StagedView whose keep object owns the models. Steps change shared
 * services between shots, so moving an entry can change what later pictures show. QObject deletes
 * its children in the order they were added, so throughout this code whatever uses another object
 * is given to keep before the object it uses.
 */
#include "App/DeveloperModes/SnapshotCatalogue.h"

#include "App/DeveloperModes/Console.h"
#include "App/DeveloperModes/DemoScenes.h"
#include "Cloud/AccountAuthService.h"
#include "Cloud/AppUpdateService.h"
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Input/DesktopShortcut.h"
#include "Input/HotKeyManager.h"
#include "Platform/Defaults/Defaults.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Tools/Apps/PermissionManager.h"
#include "UI/Account/AccountViewModel.h"
#include "UI/CoPilot/WhisperBarModel.h"
#include "UI/CommandBar/StandardBarItems.h"
#include "UI/Design/DS.h"
#include "UI/Host/Views.h"
#include "UI/Onboarding/OnboardingViewModel.h"
#include "UI/Settings/AdvancedSettingsModel.h"
#include "UI/Settings/StandardSettingsPages.h"

#include <QQmlComponent>
#include <QQmlProperty>

using namespace std::chrono_literals;

namespace {

using Fill = std::function<void(AppState&, const SnapshotPass&)>;

/// The command bar over fresh state. It is connected to nothing, so that what it is asked for goes nowhere.
CatalogueEntry bar(const QString& prefix, Fill fill) {
    // The fill function is moved into the lambda because the entry outlives this call. The stage
    // runs once for the light pass and once for the dark one, and each run makes its own AppState,
    // so nothing that one scene puts into its state reaches the next.
    return {.prefix = prefix, .stage = [fill = std::move(fill)](const SnapshotPass& pass) {
                auto state = std::make_unique<AppState>(Defaults::shared());
                fill(*state, pass);
                auto keep = std::make_unique<QObject>();
                // Made after the scene has filled the state, so the bar starts from the finished
                // scene. The raw pointer is owned by keep from the next line on.
                CommandBarModel* model = makeStandardBar(*state).release();
                model->setParent(keep.get());
                state.release()->setParent(keep.get()); // After the model, which goes first.
                return StagedView{
                    std::move(keep),
                    Views::create<QQuickItem>("CommandBar/CommandBarView", {{"model", QVariant::fromValue(model)}}),
                    Framing::bar()};
            }};
}

// Lets a scene that looks the same in both passes be listed by its bare name. A scene that needs
// the pass, as the photos do for their dark flag, uses the other overload with a lambda.
CatalogueEntry bar(const QString& prefix, void (*fill)(AppState&)) {
    return bar(prefix, [fill](AppState& state, const SnapshotPass&) { fill(state); });
}

CatalogueEntry mood(MascotState mood) {
    return bar("bar_" + rawValue(mood) + '_',
               [mood](AppState& state, const SnapshotPass&) { DemoScenes::barState(state, mood); });
}

/// A popup at its own size: it opens over an item of that size, once that item is in a window.
StagedView popup(std::unique_ptr<QObject> keep, std::unique_ptr<QObject> sheet) {
    // A sheet that could not be made gives a null view. The renderer then skips the drawing, saves
    // an empty picture, which fails, and so counts the shot as one failure.
    if (!sheet)
        return {.keep = std::move(keep), .view = nullptr, .framing = Framing::fitting()};
    // The renderer lays out a QQuickItem, which a popup is not, so an empty frame stands in as the
    // view. It takes over the popup's implicit size, and the renderer sizes the window from that.
    auto frame = std::make_unique<QQuickItem>();
    QObject* shown = sheet.release();
    shown->setParent(keep.get());
    const auto fit = [frame = frame.get(), shown] {
        const QSizeF size(shown->property("implicitWidth").toReal(), shown->property("implicitHeight").toReal());
        frame->setImplicitWidth(size.width());
        frame->setImplicitHeight(size.height());
        // Writes that replace the bindings, which would keep a popup clear of its window's edges.
        QQmlProperty::write(shown, "x", 0);
        QQmlProperty::write(shown, "y", 0);
        QQmlProperty::write(shown, "width", size.width());
        QQmlProperty::write(shown, "height", size.height());
    };
    // Fitted once now, so that the frame has a size when its window is first laid out, and again
    // in the callback below, because the popup's implicit size may have changed by the time the
    // window is shown.
    fit();
    // A modal or dimming popup would lay its shade over the rest of the window and into the
    // picture.
    shown->setProperty("modal", false);
    shown->setProperty("dim", false);
    shown->setProperty("parent", QVariant::fromValue(frame.get()));
    // The renderer calls this after it has shown the window, since a popup can open only once its
    // parent item is in one. The lambda holds bare pointers to the frame and the popup, so it may
    // run only while the view and keep of this result are alive.
    return {std::move(keep), std::move(frame), Framing::fitting(), [shown, fit] {
                fit();
                QMetaObject::invokeMethod(shown, "open");
            }};
}

/// A view made of its model, which it owns.
template <typename Model>
CatalogueEntry view(const QString& prefix, const QString& view, Framing framing, std::function<Model*()> makeModel,
                    const QVariantMap& properties = {}) {
    // Copies all arguments into the stage, which runs long after this call has returned. makeModel
    // must give a new object each time, because keep takes ownership of it and deletes it after
    // the shot. The model is inserted last, so it replaces a property of the same name in the
    // given map.
    return {.prefix = prefix, .stage = [=](const SnapshotPass&) {
                auto keep = std::make_unique<QObject>();
                Model* model = makeModel();
                model->setParent(keep.get());
                QVariantMap all = properties;
                all.insert("model", QVariant::fromValue(model));
                return StagedView{std::move(keep), Views::create<QQuickItem>(view, all), framing};
            }};
}

/// The mascot and the keycaps, side by side, in every state.
const QByteArray componentSheet = R"(
import QtQuick
import Velmora.Design
import Velmora.Mascot

Rectangle {
    required property bool dark
    implicitWidth: sheet.implicitWidth + 64
    implicitHeight: sheet.implicitHeight + 64
    color: DS.grey(dark ? 0.16 : 0.965)

    Column {
        id: sheet
        x: 32
        y: 32
        spacing: 24

        Row {
            spacing: 24
            MascotMedallion { size: 72; anchors.verticalCenter: parent.verticalCenter }
            MascotMedallion { size: 48; anchors.verticalCenter: parent.verticalCenter }
            MascotMedallion { size: 32; anchors.verticalCenter: parent.verticalCenter }
            Repeater {
                model: ["idle", "listening", "thinking", "speaking", "proactive_co_pilot"]
                Item {
                    required property string modelData
                    width: 48
                    height: 48
                    anchors.verticalCenter: parent.verticalCenter
                    AnimatedMascotView { anchors.centerIn: parent; state: parent.modelData; level: 0.7; size: 32 }
                }
            }
        }
        Row {
            spacing: 24
            TactileKeycapView { keys: ["⌥", "Z"]; anchors.verticalCenter: parent.verticalCenter }
            TactileKeycapView { keys: ["⌥", "Z"]; isPressed: true; anchors.verticalCenter: parent.verticalCenter }
            TactileKeycapView { keys: ["⌥", "Z"]; size: "large"; anchors.verticalCenter: parent.verticalCenter }
            TactileKeycapView {
                keys: ["⌥", "Z"]
                isPressed: true
                size: "large"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
)";

// Compiles the sheet from the string above and needs no model, so keep is null. The dark flag is a
// required property and has to be given at creation. If the source does not compile, the error is
// logged, the cast passes the null on, and the shot is counted as failed instead of ending the
// run.
CatalogueEntry components() {
    return {.prefix = "components_", .stage = [](const SnapshotPass& pass) {
                QQmlComponent component(&Views::engine());
                component.setData(componentSheet, QUrl("qrc:/DeveloperModes/ComponentSheet.qml"));
                auto* made = component.createWithInitialProperties({{"dark", pass.dark}});
                if (component.isError())
                    qWarning().noquote() << component.errorString();
                return StagedView{nullptr, std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(made)),
                                  Framing::fitting()};
            }};
}

/// A page of the settings window, made as the window makes it, in the window's width.
CatalogueEntry
page(const QString& prefix, SettingsTab tab, qreal height, std::function<void(QObject&)> adjust = [](QObject&) {}) {
    return {.prefix = prefix, .stage = [=](const SnapshotPass&) {
                auto state = std::make_unique<AppState>(Defaults::shared());
                auto settings = makeStandardSettings(*state);
                // Points into the settings object, which must therefore stay alive while the page
                // is used. A tab without a page gives null, and the shot then fails without being
                // drawn.
                const SettingsPages::Page* page = settings->pages().page(tab);
                auto keep = std::make_unique<QObject>();
                if (!page)
                    return StagedView{std::move(keep), nullptr, Framing::settings(height)};
                QObject* model = page->makeModel().release();
                // Runs before the view exists, so that the page is built with its sections already
                // open or closed and has no change to animate during the settling time.
                adjust(*model);
                auto view = Views::create<QQuickItem>(page->view, {{"model", QVariant::fromValue(model)}});
                model->setParent(keep.get()); // Each before what it is made of.
                settings.release()->setParent(keep.get());
                state.release()->setParent(keep.get());
                return StagedView{std::move(keep), std::move(view), Framing::settings(height)};
            }};
}

/// The advanced page with its sections open or closed.
std::function<void(QObject&)> sections(std::function<bool()> isVoiceOpen) {
    // The voice section's state comes as a function and is asked for when the shot is staged. A
    // plain bool would be read while the catalogue is being built, before the steps ahead of the
    // shot have run. The cast is unchecked, so this may be passed only to a page of
    // SettingsTab::advanced.
    return [isVoiceOpen = std::move(isVoiceOpen)](QObject& model) {
        auto& advanced = static_cast<AdvancedSettingsModel&>(model);
        advanced.setExperimentalVoiceExpanded(isVoiceOpen());
        advanced.setTrainingEvalExpanded(true);
    };
}

/// The wizard of a first run, on one of its cards, filled in as far as that card.
CatalogueEntry onboarding(OnboardingModel::Step step, const QString& title, std::chrono::milliseconds settle,
                          bool isShortcutHeld = false) {
    const int number = static_cast<int>(step) + 1;
    // The hotkey step is shot twice under the same number, so "held" takes the place of the title
    // to keep the second file from overwriting the first.
    const QString prefix = "onboarding_" + QString::number(number) + '_' + (isShortcutHeld ? "held" : title) + '_';
    return {.prefix = prefix,
            .stage =
                [=](const SnapshotPass&) {
                    auto keep = std::make_unique<QObject>();
                    auto* wizard = new OnboardingModel(Defaults::shared(), PermissionManager::shared(),
                                                       KeychainStore::shared(), EngineBootstrapper::forThisMachine());
                    // Filled in before the view's model is made, so that the model and the view
                    // start on the wanted card.
                    DemoScenes::fillWizard(*wizard, step, isShortcutHeld);
                    auto* model = new OnboardingViewModel(*wizard, HotKeyManager::shared(), DesktopShortcut::shared());
                    model->setParent(keep.get());
                    wizard->setParent(keep.get()); // After its view's model, which goes first.
                    return StagedView{
                        std::move(keep),
                        Views::create<QQuickItem>("Onboarding/OnboardingView", {{"model", QVariant::fromValue(model)}}),
                        Framing::fixed(DS::Size::onboardingWindow)};
                },
            .settle = settle};
}

/// A sheet, open by itself, without the window that it would cover.
CatalogueEntry legalSheet(const QString& prefix, const QString& document) {
    return {.prefix = prefix, .stage = [=](const SnapshotPass&) {
                auto* wizard = new OnboardingModel(Defaults::shared(), PermissionManager::shared(),
                                                   KeychainStore::shared(), EngineBootstrapper::forThisMachine());
                auto* model = new OnboardingViewModel(*wizard, HotKeyManager::shared(), DesktopShortcut::shared());
                auto sheet = Views::createObject("Onboarding/LegalSheet",
                                                 {{"model", QVariant::fromValue(model)}, {"document", document}});
                // The sheet becomes the first child of the new keep object, and the model and the
                // wizard follow it. popup hands keep back even when the sheet is null, so these
                // two have an owner on that path as well.
                StagedView staged = popup(std::make_unique<QObject>(), std::move(sheet));
                model->setParent(staged.keep.get()); // After the sheet, which goes first.
                wizard->setParent(staged.keep.get());
                return staged;
            }};
}

// Leaves the prefix and the stage empty. The renderer looks at the step function first and goes on
// to the next entry after running it, so a step writes no file and cannot add to the failures.
CatalogueEntry step(std::function<void()> step) {
    return {.step = std::move(step)};
}

/// Until the update that was started has been handed off, for at most two seconds.
void waitForUpdateHandOff() {
    const auto& updates = AppUpdateService::shared();
    // Waits until no update is on offer and the state has left "available" too; one of the two
    // alone is not enough. When the two seconds run out the run simply goes on, without a failure.
    // The dark pass goes through the same list and previews the update anew.
    Console::pumpUntil(
        [&updates] { return !updates.availableUpdate() && updates.state().kind != UpdateState::Kind::available; }, 2s,
        50ms);
}

} // namespace

// The list is built on the first call and the same entries serve both passes, so an entry must not
// keep anything from one pass to the next. Whatever depends on the current settings has to be read
// inside a lambda, as a value taken here would be fixed for the whole run. A step that sets
// something up for one shot is undone by a later step where the following shots must not see it,
// as with the whisper that is presented and then dismissed.
const QList<CatalogueEntry>& snapshotCatalogue() {
    // clang-format off
    static const QList<CatalogueEntry> entries{
        // The command bar in each of its moods
        mood(MascotState::idle),
        mood(MascotState::listening),
        mood(MascotState::thinking),
        mood(MascotState::speaking),
        mood(MascotState::proactiveCoPilot),

        // The first run
        onboarding(OnboardingModel::Step::engine, "Calibration", 600ms),
        onboarding(OnboardingModel::Step::identity, "Identity", 250ms),
        onboarding(OnboardingModel::Step::grounding, "Grounding", 250ms),
        onboarding(OnboardingModel::Step::apps, "AppAccess", 250ms),
        onboarding(OnboardingModel::Step::hotkey, "Shortcut", 250ms),
        onboarding(OnboardingModel::Step::hotkey, "Shortcut", 250ms, true),
        legalSheet("legal_privacy_", "privacy"),

        // The design system
        components(),

        // Settings
        page("settings_brain_", SettingsTab::brain, 880),
        page("settings_voice_", SettingsTab::voice, 420),
        page("settings_advanced_", SettingsTab::advanced, 540, sections([] { return true; })),

        // Answers with their cards
        bar("bar_phase4_weather_citations_", DemoScenes::weatherWithCitations),
        bar("bar_phase4_photos_", [](AppState& state, const SnapshotPass& pass) { DemoScenes::photos(state, pass.dark); }),
        bar("bar_phase4_file_organizer_", DemoScenes::organizedDownloads),
        bar("bar_phase4_website_inspector_", DemoScenes::websiteInspector),

        // App permissions
        step([] { PermissionManager::shared().setSelectedApps(DemoScenes::demonstrationAllowList()); }),
        page("settings_phase5_permissions_", SettingsTab::permissions, 940),
        bar("bar_phase5_permission_banner_", DemoScenes::permissionBanner),

        // Brains
        step([] { AppSettings::shared().setSelectedBrain(BrainTier::skerra); }),
        page("settings_phase6_brain_skerra_", SettingsTab::brain, 880),

        // The co-pilot and the call preview
        step([] { AlwaysOnCoPilotService::shared().presentWhisper(DemoScenes::looseAssets()); }),
        view<WhisperBarModel>("bar_phase6_copilot_whisper_", "CoPilot/CoPilotWhisperBar", Framing::bar(20),
                              [] { return new WhisperBarModel(AlwaysOnCoPilotService::shared()); }, {{"revealed", true}}),
        step([] { AlwaysOnCoPilotService::shared().dismissWhisper(); }),
        step([] { AppSettings::shared().setSelectedBrain(BrainTier::quillo); }),
        bar("bar_phase6_live_caller_", DemoScenes::liveCall),
        step([] { AppSettings::shared().setSelectedBrain(BrainTier::nimbel); }),

        // Updates
        step([] { AppUpdateService::shared().previewAvailableUpdate("1.1.0", "2", "OTA Brain Hot-Swap & Instruments Logger"); }),
        bar("bar_phase7_app_update_pill_", DemoScenes::appUpdatePill),
        step([] { AppUpdateService::shared().downloadInstallAndRelaunch(); }),
        page("settings_phase7_general_version_", SettingsTab::general, 620),
        step(DemoScenes::modelUpdateUnderWay),
        page("settings_phase7_ota_brain_update_", SettingsTab::brain, 880),
        page("settings_phase7_instruments_logger_", SettingsTab::advanced, 740,
             sections([] { return AppSettings::shared().fishEnabled(); })),
        step(waitForUpdateHandOff),

        // The account
        view<AccountViewModel>("sheet_phase8_supabase_signin_", "Account/SupabaseSignInSheet", Framing::bar(0),
                               [] { return new AccountViewModel(AccountAuthService::shared()); }),
    };
    // clang-format on
    return entries;
}
