#include "App/AppDelegate.h"
#include "Cloud/PendingUploadQueue.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Design/Alerts.h"
#include "UI/Design/ExposeFrames.h"
#include "UI/Design/GraphicsWarmUp.h"
#include "UI/Design/ImageFormatsWarmUp.h"
#include "UI/Mascot/MascotIcons.h"

void AppDelegate::wireWindows() {
    Confirmer::shared().setPresenter(Alerts::present);
    connect(&m_onboarding, &OnboardingWindowController::finished, this, &AppDelegate::onboardingFinished);
    connect(&m_settingsWindow, &SettingsWindowController::showOnboarding, &m_onboarding,
            &OnboardingWindowController::show);
    connect(&m_settingsWindow, &SettingsWindowController::openCommandBar, this, &AppDelegate::openCommandBar);
    m_commandBar.hostReview(*m_settingsWindow.model().review());
    connect(&m_commandBar.model(), &CommandBarModel::openBrainSettings, this, [this] {
        m_commandBar.hide();
        m_settingsWindow.show(SettingsTab::brain);
    });
}

void AppDelegate::showFirstWindow() {
    if (m_flags.resetOnboarding)
        Defaults::shared().set("hasCompletedOnboarding", false);
    ExposeFrames::drawRepeatsWithoutWaiting();
    QQuickWindow* first = nullptr;
    if (hasCompletedOnboarding() && !m_flags.onboarding && m_flags.toggleListening) {
        toggleListening(); // Started by the desktop's shortcut: the user means to talk.
    } else if (hasCompletedOnboarding() && !m_flags.onboarding) {
        m_settingsWindow.show(SettingsTab::general);
        first = m_settingsWindow.window();
    } else {
        m_onboarding.show();
        first = m_onboarding.window();
    }
    // The tray's item, the warm-ups and the bar come once the first window has drawn, so that they do not keep
    // it waiting; a window that never draws holds them back no longer than a moment. They come an event-loop turn
    // apart, so that a click or a frame can come between them: together they held the main thread some 70 ms.
    auto finished = std::make_shared<bool>(false);
    const auto finish = [this, finished] {
        if (std::exchange(*finished, true))
            return;
        m_statusItem.show();
        QTimer::singleShot(0, this, [this] {
            GraphicsWarmUp::start();
            ImageFormatsWarmUp::start();
            QTimer::singleShot(0, this, [this] { m_commandBar.build(); });
        });
    };
    if (first)
        connect(
            first, &QQuickWindow::frameSwapped, this, [this, finish] { QTimer::singleShot(0, this, finish); },
            Qt::SingleShotConnection);
    QTimer::singleShot(std::chrono::seconds(1), this, finish);
}

bool AppDelegate::hasCompletedOnboarding() const {
    return Defaults::shared().boolean("hasCompletedOnboarding", false);
}

void AppDelegate::onboardingFinished(const InstallResponse& payload) {
    PendingUploadQueue::shared().enqueue(payload);
    QTimer::singleShot(std::chrono::milliseconds(350), this, [this] {
        m_settingsWindow.show(SettingsTab::brain);
        // The window manager gives the new settings window the keyboard when it maps it, which can come after the
        // bar asked for it; so the bar opens once that has happened, or after a moment at most.
        QWindow* settings = m_settingsWindow.window();
        if (!settings || settings->isActive()) {
            openCommandBar();
            return;
        }
        auto opened = std::make_shared<bool>(false);
        auto open = [this, opened] {
            if (!std::exchange(*opened, true))
                openCommandBar();
        };
        connect(
            settings, &QWindow::activeChanged, this,
            [settings, open] {
                if (settings->isActive())
                    open();
            },
            Qt::SingleShotConnection);
        QTimer::singleShot(std::chrono::milliseconds(500), this, open);
    });
}

void AppDelegate::reopen() {
    // Without a tray, the settings window is the way to everything else.
    if (hasCompletedOnboarding() && !m_onboarding.isVisible())
        m_settingsWindow.show();
    else
        m_onboarding.show();
}

void AppDelegate::toggleListening() {
    if (!m_onboarding.toggleHold())
        m_coordinator.toggleListening();
}

void AppDelegate::openCommandBar() {
    m_commandBar.show(true);
    m_state.requestFocus();
}
