#pragma once

#include "Core/MascotState.h"

#include <QMenu>
#include <QSystemTrayIcon>

class AppSettings;
class AppState;
class HotKeyManager;

/// The mascot in the tray, and its menu, which is built anew each time it opens.
class StatusItemController : public QObject {
    Q_OBJECT

public:
    StatusItemController(AppState& state, const AppSettings& settings, const HotKeyManager& hotKeys);

    /// Puts the item in the tray.
    void show();

    /// What the About window says under the name: what Velmora is, and how to talk to it on this desktop.
    QString aboutText() const;

    QMenu& menu() { return m_menu; }
    const QSystemTrayIcon& statusItem() const { return m_statusItem; }

Q_SIGNALS:
    void toggleBar();
    void toggleCoPilotPause();
    /// The anchor is the icon's place on the screen; empty where the tray does not tell.
    void triggerWhisperDemo(const QRect& anchor);
    void previewState(MascotState mascot);
    void showSettings();
    void checkForUpdates();
    void showOnboarding();
    void showAbout();
    void quit();

private:
    bool isCoPilotWatching() const;
    void refreshIcon();
    void refreshToolTip();
    void rebuildMenu();
    void addCoPilotItems();
    void addModeItems();
    void addPreviewMenu();
    void addApplicationItems();

    AppState& m_state;
    const AppSettings& m_settings;
    const HotKeyManager& m_hotKeys;
    QMenu m_menu;
    QMenu m_previewMenu{"Preview Mascot States"};
    QSystemTrayIcon m_statusItem;
};
