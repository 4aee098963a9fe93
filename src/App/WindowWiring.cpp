#include "App/AppDelegate.h"
#include "Cloud/PendingUploadQueue.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Design/Alerts.h"
#include "UI/Mascot/MascotIcons.h"

void AppDelegate::wireWindows() {
    QGuiApplication::setWindowIcon(MascotIcons().appIcon());
    Confirmer::shared().setPresenter(Alerts::present);
    connect(&m_onboarding, &OnboardingWindowController::finished, this, &AppDelegate::onboardingFinished);
}

void AppDelegate::showFirstWindow() {
    if (m_flags.resetOnboarding)
        Defaults::shared().set("hasCompletedOnboarding", false);
    if (m_flags.onboarding || !Defaults::shared().boolean("hasCompletedOnboarding"))
        m_onboarding.show();
}

void AppDelegate::onboardingFinished(const InstallResponse& payload) {
    PendingUploadQueue::shared().enqueue(payload);
    QTimer::singleShot(std::chrono::milliseconds(350), this, &AppDelegate::openCommandBar);
}

void AppDelegate::reopen() {
    if (m_onboarding.isVisible() || !Defaults::shared().boolean("hasCompletedOnboarding"))
        m_onboarding.show();
    else
        openCommandBar();
}

void AppDelegate::openCommandBar() {
    m_commandBar.show(true);
    m_state.requestFocus();
}
