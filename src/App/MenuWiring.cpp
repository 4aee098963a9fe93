/*
 * Turns the status item's signals into actions of the windows, the coordinator and the update
 * service. Each call of wireMenu() adds its connections anew, so a second call would make every
 * choice act twice. The About window is made when first asked for, then kept in m_about and shown
 * again.
 */
#include "App/AppDelegate.h"
#include "Cloud/AppUpdateService.h"
#include "UI/Host/Views.h"

void AppDelegate::wireMenu() {
    connect(&m_statusItem, &StatusItemController::toggleBar, this, [this] {
        if (m_commandBar.isShown())
            m_coordinator.cancelAndHide();
        else
            openCommandBar();
    });
    connect(&m_statusItem, &StatusItemController::previewState, &m_coordinator, &PipelineCoordinator::preview);
    connect(&m_statusItem, &StatusItemController::showSettings, this,
            [this] { m_settingsWindow.show(SettingsTab::general); });
    connect(&m_statusItem, &StatusItemController::checkForUpdates, this,
            [] { AppUpdateService::shared().checkForUpdatesFromMenu(); });
    connect(&m_statusItem, &StatusItemController::showAbout, this, &AppDelegate::showAbout);
    // A window already made gets the new shortcut text even while open; one not yet made gets it
    // in showAbout().
    connect(&m_hotKeys, &HotKeyManager::keysChanged, this, [this] {
        if (m_about)
            m_about->setProperty("about", m_statusItem.aboutText());
    });
    connect(&m_statusItem, &StatusItemController::showOnboarding, &m_onboarding, &OnboardingWindowController::show);
    connect(&m_statusItem, &StatusItemController::quit, this, [] { QCoreApplication::exit(); });
}

void AppDelegate::showAbout() {
    if (!m_about)
        m_about = Views::create<QQuickWindow>("MenuBar/AboutWindow");
    m_about->setProperty("about", m_statusItem.aboutText());
    m_about->show();
    m_about->requestActivate();
}
