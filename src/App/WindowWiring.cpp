#include "App/AppDelegate.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Design/Alerts.h"
#include "UI/Mascot/MascotIcons.h"

void AppDelegate::wireWindows() {
    QGuiApplication::setWindowIcon(MascotIcons().appIcon());
    Confirmer::shared().setPresenter(Alerts::present);

    connect(&m_settingsWindow, &SettingsWindowController::openCommandBar, this, &AppDelegate::openCommandBar);
    connect(&m_commandBar.model(), &CommandBarModel::openBrainSettings, this, [this] {
        m_commandBar.hide();
        m_settingsWindow.show(SettingsTab::brain);
    });
}

void AppDelegate::showFirstWindow() {
    if (m_flags.resetOnboarding)
        Defaults::shared().set("hasCompletedOnboarding", false);
    if (hasCompletedOnboarding() && !m_flags.onboarding)
        m_settingsWindow.show(SettingsTab::general);
}

bool AppDelegate::hasCompletedOnboarding() const {
    return Defaults::shared().boolean("hasCompletedOnboarding", false);
}

void AppDelegate::reopen() {
    // Without a tray, the settings window is the way to everything else.
    if (hasCompletedOnboarding())
        m_settingsWindow.show();
    else
        openCommandBar();
}

void AppDelegate::openCommandBar() {
    m_commandBar.show(true);
    m_state.requestFocus();
}
