#pragma once

#include "Brain/Local/ModelServerCheck.h"
#include "Brain/Local/TestBrains.h"
#include "Cloud/AccountAuthService.h"
#include "Cloud/AppUpdateService.h"
#include "Cloud/BetaReviewService.h"
#include "Cloud/PendingUploadQueue.h"
#include "Cloud/TestReviews.h"
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Input/DesktopShortcut.h"
#include "Input/FakeShortcut.h"
#include "Mouth/TTSService.h"
#include "Pipeline/AppState.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Windows/DesktopWindows.h"
#include "TestSupport/Printers.h"
#include "TestSupport/RecordingWorkspace.h"
#include "TestSupport/ViewHarness.h"
#include "Tools/Files/FileOrganizerService.h"
#include "UI/Settings/BrainSettingsModel.h"
#include "UI/Settings/GeneralSettingsModel.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QGuiApplication>

// 1,073,741,824 bytes. The 64-bit type matters: 16 of these do not fit into a 32-bit int.
constexpr qint64 gigabytes = 1LL << 30;

/// A desktop on which a text editor is in front.
struct EditorInFront : DesktopWindows {
    Result<QList<DesktopWindow>> list() const override {
        // The active window's class name is what the co-pilot's summary starts with, as in "Gedit
        // · Active Workspace".
        return QList<DesktopWindow>{{.id = 1, .className = "Gedit", .isActive = true}};
    }
    // Activating and closing report success and change nothing, so the editor stays in front.
    Result<> activate(quint32) const override { return {}; }
    Result<> close(quint32) const override { return {}; }
};

/// The settings window over fresh services, with the pages of this module.
struct SettingsRig : TestBrains {
    AppState state{defaults};
    TestHotKeys hotKeys{defaults};
    DesktopShortcut desktopShortcut;
    RecordingWorkspace workspace;
    AccountAuthService auth{http, config, keychain};
    BetaReviewService reviews{reviewCollaborators(*this, Sandbox::path("beta_reviews.csv"))};
    AppUpdateService updater{{http, config}, deployment, confirmer, &workspace};
    PendingUploadQueue uploads{defaults, {http, config}};
    TTSService voice{settings, http, addresses, AudioDevices::shared()};
    FileOrganizerService organizer{settings, defaults, logger};
    EditorInFront windows;
    // Sampling every 50 milliseconds lets a test see the window in front soon after watching
    // starts.
    AlwaysOnCoPilotService coPilot{{.settings = settings,
                                    .organizer = organizer,
                                    .windows = windows,
                                    .watchedDirectory = Sandbox::path("Downloads"),
                                    .acceptShortcut = nullptr,
                                    .sampling = std::chrono::milliseconds(50)}};

    // Plays the desktop's login item: the general page reads and sets this flag through the two
    // functions it is given.
    bool launchesAtLogin = false;
    // While it holds a text, changing the login item fails with that text.
    std::optional<QString> loginItemFailure;
    // The brain page gets this in place of the machine's own memory, so it shows the same on every
    // machine: 6 of 16 gigabytes used.
    MemorySnapshot memory{.total = 16 * gigabytes, .used = 6 * gigabytes};
    ModelServerCheck serverCheck;
    // Handed over when the brain page is made, so a test has to set it before opening that page.
    std::optional<int> simulatedGB;
    // Declared before the controller, whose services take it: the constructor binds it first,
    // whatever the order of the text.
    HotKeyManager& keys;

    // After the services it refers to, so that it is also destroyed before them.
    SettingsWindowController controller{std::make_unique<SettingsRootModel>(SettingsRootModel::Services{
        .state = state,
        .settings = settings,
        .brains = manager,
        .hotKeys = keys,
        .reviews = reviews,
        .auth = auth,
        .workspace = workspace,
        .server = serverCheck,
    })};
    SettingsRootModel& root = controller.model();

    /// With the shortcut of this desktop, when one is given.
    explicit SettingsRig(HotKeyManager* shortcut = nullptr) : keys(shortcut ? *shortcut : hotKeys.manager) {
        // Set for the shared appearance, so that animations do not hold up waits or blur pictures.
        Appearance::shared().forceReducedMotion(true);
        // The factories capture this, so the rig must stay where it is; they read its fields when
        // a page is made.
        root.pages().add(SettingsTab::general, "Settings/GeneralSettingsView", [this] { return makeGeneralPage(); });
        root.pages().add(SettingsTab::brain, "Settings/BrainSettingsView", [this] { return makeBrainPage(); });
        root.pages().add(SettingsTab::account, "Account/AccountSettingsView",
                         [this] { return std::make_unique<AccountViewModel>(auth); });
    }

    std::unique_ptr<GeneralSettingsModel> makeGeneralPage() {
        return std::make_unique<GeneralSettingsModel>(GeneralSettingsModel::Services{
            .state = state,
            .settings = settings,
            .updater = updater,
            .hotKeys = keys,
            .desktopShortcut = desktopShortcut,
            .defaults = defaults,
            .uploads = uploads,
            .voice = voice,
            .isLaunchingAtLogin = [this] { return launchesAtLogin; },
            .setLaunchingAtLogin = [this](bool isOn) -> Result<> {
                // Returns before the flag is touched, so a failed change leaves the login item as
                // it was.
                if (loginItemFailure)
                    return fail(*loginItemFailure);
                launchesAtLogin = isOn;
                return {};
            },
            .coPilot = &coPilot,
        });
    }

    std::unique_ptr<BrainSettingsModel> makeBrainPage() {
        // Memory, server process and chip are fixed here, which keeps the page independent of the
        // machine that runs the test. The sampler ignores its argument and reads the field anew at
        // each call, so a test can change the memory while the page is open.
        return std::make_unique<BrainSettingsModel>(BrainSettingsModel::Services{
            .cards = {.settings = settings,
                      .brains = manager,
                      .store = *store,
                      .registry = registry,
                      .router = cloud,
                      .server = serverCheck},
            .sampleMemory = [this](std::optional<qint64>) { return memory; },
            .serverPID = [] { return std::nullopt; },
            .chip = "Test Chip",
            .simulatedGB = simulatedGB,
        });
    }

    NavigationModel& nav() const { return controller.nav(); }

    /// Shows the window on the section and works it.
    ViewHarness open(SettingsTab tab) {
        // Also used to switch sections: the same controller shows the asked one.
        controller.show(tab);
        EXPECT_TRUE(controller.window());
        // The window's first frame is bare; its content shows from the next one.
        EXPECT_TRUE(waitUntil([&] { return controller.window()->property("hasDrawnOnce").toBool(); }));
        return ViewHarness(*controller.window());
    }

    /// The menu that is open, which has a window of its own.
    QQuickWindow& popup() const {
        QQuickWindow* found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            for (QWindow* window : QGuiApplication::topLevelWindows()) {
                // Passes over the settings window, hidden windows and those not drawn by Qt Quick.
                // If several remain, the last one in the list is taken.
                if (window != controller.window() && window->isVisible() && qobject_cast<QQuickWindow*>(window))
                    found = static_cast<QQuickWindow*>(window);
            }
            return found != nullptr;
        }));
        return *found;
    }

    template <typename Page>
    Page* page() const {
        // Null when the page in sight has a model of another type, so open its section first.
        return qobject_cast<Page*>(root.pageModel());
    }

    void savePictures(ViewHarness& view, const QString& name) {
        for (const QSize size : {SettingsWindowController::minimumSize, SettingsWindowController::defaultSize}) {
            controller.window()->resize(size);
            for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
                Appearance::shared().forceScheme(scheme);
                view.savePicture(QString("settings_%1_%2_%3").arg(name).arg(size.width()).arg(suffix));
            }
        }
        // Light is put back for what follows, but the size is not: the window stays at its default
        // size, the last in the list.
        Appearance::shared().forceScheme(ColorScheme::light);
    }
};
