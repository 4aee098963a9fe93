/*
 * Builds the assistant's long-lived parts, connects them at launch and stops them at quitting.
 * Members are constructed in the header's order, so the shared state exists before the bar, status
 * item and settings window that take it. Launching makes the connections first, and only then
 * registers the hot key, starts background work and shows a window.
 */
#include "App/AppDelegate.h"

#include "Brain/Local/BrainManager.h"
#include "Input/DesktopShortcut.h"
#include "Platform/Defaults/Defaults.h"
#include "Settings/AppSettings.h"
#include "Settings/KeychainStore.h"
#include "Tools/Apps/PermissionManager.h"
#include "UI/CommandBar/StandardBarItems.h"
#include "UI/Mascot/MascotIcons.h"
#include "UI/Settings/StandardSettingsPages.h"

AppDelegate::AppDelegate(LaunchFlags flags)
    : m_flags(std::move(flags)),
      m_settings(AppSettings::shared()),
      m_hotKeys(HotKeyManager::shared()),
      m_state(Defaults::shared()),
      m_coordinator(makeCoordinator()),
      m_commandBar(makeStandardBar(m_state), m_settings),
      m_statusItem(m_state, m_settings, m_hotKeys),
      m_onboarding(Defaults::shared(), PermissionManager::shared(), KeychainStore::shared(), m_hotKeys,
                   DesktopShortcut::shared()),
      m_settingsWindow(makeStandardSettings(m_state)) {
    // Drawn while the graphics driver loads, before any window needs it.
    QGuiApplication::setWindowIcon(MascotIcons().appIcon());
}

AppDelegate::~AppDelegate() {
    // The members are still alive in this body, so the turn can be cancelled before they are
    // destroyed.
    m_coordinator.cancelAndHide();
    m_hotKeys.unregister();
    BrainManager::shared().shutDown();
}

void AppDelegate::launch() {
    QCoreApplication::instance()->installEventFilter(this);
    wireTurn();
    wireHotKey();
    wireSpeechModels();
    wireMenu();
    wireCoPilot();
    wireWindows();
    registerHotKey();
    startBackgroundWork();
    showFirstWindow();
}

bool AppDelegate::eventFilter(QObject*, QEvent* event) {
    // The match is exact: Ctrl+Shift+Q is passed on, while Ctrl+Q is consumed here.
    const bool isQuit = event->type() == QEvent::KeyPress &&
                        static_cast<QKeyEvent*>(event)->keyCombination() == (Qt::ControlModifier | Qt::Key_Q);
    if (isQuit)
        QCoreApplication::exit();
    return isQuit;
}
