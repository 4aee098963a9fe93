#include "App/AppDelegate.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Design/Alerts.h"
#include "UI/Mascot/MascotIcons.h"

void AppDelegate::wireWindows() {
    QGuiApplication::setWindowIcon(MascotIcons().appIcon());
    Confirmer::shared().setPresenter(Alerts::present);
}

void AppDelegate::showFirstWindow() {
    if (m_flags.resetOnboarding)
        Defaults::shared().set("hasCompletedOnboarding", false);
}

void AppDelegate::reopen() {
    openCommandBar();
}

void AppDelegate::openCommandBar() {
    m_commandBar.show(true);
    m_state.requestFocus();
}
