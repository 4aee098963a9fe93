/*
 * Runs the tray item and its menu. The icon and tooltip are refreshed by signals from the
 * settings, the appearance and the hot keys, while the menu is built anew each time it is about to
 * open, so its items need no updates of their own. A chosen item changes the application state or
 * a setting directly, or is passed on through one of the controller's own members. Nothing appears
 * until `show` is called.
 */
#include "UI/MenuBar/StatusItemController.h"

#include "Input/HotKeyManager.h"
#include "Pipeline/AppState.h"
#include "Platform/Appearance/Appearance.h"
#include "Platform/Session/LoginItem.h"
#include "Settings/AppSettings.h"
#include "Support/Log.h"
#include "UI/Design/DS.h"
#include "UI/Design/Symbols.h"
#include "UI/Mascot/MascotIcons.h"

LOG_CATEGORY(lcMenuBar, "menubar")

namespace {

struct Preview {
    MascotState state;
    const char* title;
    const char* symbol;
};

// The preview submenu lists these in this order. The titles and symbol names are string literals,
// so the plain pointers stay valid.
constexpr std::array<Preview, 5> previews{{
    {MascotState::idle, "Ready", "pawprint"},
    {MascotState::listening, "Listening", "waveform"},
    {MascotState::thinking, "Thinking", "ellipsis"},
    {MascotState::speaking, "Speaking", "speaker.wave.2"},
    {MascotState::proactiveCoPilot, "Co-Pilot", "lightbulb"},
}};

// Without `keys` the item gets an empty sequence, which means no shortcut. The menu owns the
// returned action, so the pointer must not be kept beyond the next rebuild.
QAction* addItem(QMenu& menu, const QString& title, const QString& symbol, const QKeySequence& keys = {}) {
    QAction* item = menu.addAction(Symbols::icon(symbol), title);
    item->setShortcut(keys);
    return item;
}

/// A menu draws either an icon or a check mark, so a checked item gives up its icon.
void setChecked(QAction* item, bool isChecked) {
    item->setCheckable(true);
    item->setChecked(isChecked);
    item->setIconVisibleInMenu(!isChecked);
}

// A failure is only logged. The menu asks `LoginItem` again when it is next built, so its check
// mark does not claim a change that did not happen.
void setLaunchAtLogin(bool enabled) {
    if (const auto changed = LoginItem::setEnabled(enabled); !changed)
        qCWarning(lcMenuBar).noquote() << "Launch at Login change failed:" << changed.error().message;
}

} // namespace

// Only wires things up. The settings and hot keys are read again at each refresh, so they must
// outlive the controller.
StatusItemController::StatusItemController(AppState& state, const AppSettings& settings, const HotKeyManager& hotKeys)
    : m_state(state), m_settings(settings), m_hotKeys(hotKeys) {
    m_statusItem.setObjectName("velmora-status-item");
    m_menu.setAccessibleName("Velmora Menu Bar Assistant");
    // Both settings feed the dot on the icon: one decides whether it is there, the other its
    // colour. The appearance decides the tile under it.
    connect(&settings, &AppSettings::coPilotEnabledChanged, this, &StatusItemController::refreshIcon);
    connect(&settings, &AppSettings::coPilotPausedChanged, this, &StatusItemController::refreshIcon);
    connect(&Appearance::shared(), &Appearance::isDarkChanged, this, &StatusItemController::refreshIcon);
    connect(&hotKeys, &HotKeyManager::keysChanged, this, &StatusItemController::refreshToolTip);
    connect(&hotKeys, &HotKeyManager::isUnavailableChanged, this, &StatusItemController::refreshToolTip);
    // This keeps the mode, preview, login and co-pilot marks current without a signal for each.
    connect(&m_menu, &QMenu::aboutToShow, this, &StatusItemController::rebuildMenu);
    connect(&m_statusItem, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // A plain click opens the same menu as a context click, at the pointer. `popup` returns at
        // once, so the handler does not block.
        if (reason == QSystemTrayIcon::Trigger)
            m_menu.popup(QCursor::pos());
    });
}

// The order counts: the menu's first entry copies the item's icon, so the icon is made before the
// menu, and both are ready before the item becomes visible.
void StatusItemController::show() {
    refreshIcon();
    refreshToolTip();
    rebuildMenu();
    m_statusItem.setContextMenu(&m_menu);
    m_statusItem.show();
    // Qt puts the item in a tray that comes later; until then the shortcut and a second start are the ways in.
    if (!QSystemTrayIcon::isSystemTrayAvailable() && m_hotKeys.offersNoGlobalShortcut())
        qCInfo(lcMenuBar).noquote() << "No tray is running on this desktop. Your desktop's own shortcut for the bar"
                                    << "is in Settings, or start Velmora again to open it.";
    else if (!QSystemTrayIcon::isSystemTrayAvailable())
        qCInfo(lcMenuBar).noquote() << "No tray is running on this desktop. Hold" << m_hotKeys.combo().display()
                                    << "for the bar, or start Velmora again to open it.";
}

// Watching needs both settings: a co-pilot that is switched off does not count as watching, even
// when it is not paused.
bool StatusItemController::isCoPilotWatching() const {
    return m_settings.coPilotEnabled() && !m_settings.coPilotPaused();
}

void StatusItemController::refreshIcon() {
    // A tray has square slots and does not tell its colour: the mascot keeps its tile, and the dot lies on a corner.
    const auto scheme = Appearance::shared().isDark() ? ColorScheme::dark : ColorScheme::light;
    QImage icon = MascotIcons().adaptiveMascotAvatar(scheme, 24, 2);
    // The avatar comes as 48 pixels with a ratio of 2. Back at 1, the coordinates below are
    // pixels; at 2, a centre of 38 would land at 76, outside the image.
    icon.setDevicePixelRatio(1);
    if (m_settings.coPilotEnabled()) {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2));
        // Green means watching and orange paused; without the co-pilot there is no dot. With half
        // the pen's width, the dot ends at pixel 47 of 48.
        painter.setBrush(isCoPilotWatching() ? DS::colors().green() : DS::colors().orange());
        painter.drawEllipse(QPointF(38, 38), 8, 8);
    }
    m_statusItem.setIcon(QPixmap::fromImage(icon));
}

// The cases are tested in order. The first two have no usable keys to name, so they must return
// before the text that lists them. `aboutText` follows the same order, and the two should change
// together.
void StatusItemController::refreshToolTip() {
    if (m_hotKeys.offersNoGlobalShortcut())
        return m_statusItem.setToolTip("Velmora — tap your desktop's shortcut to talk");
    if (m_hotKeys.awaitsDesktopKeys())
        return m_statusItem.setToolTip("Velmora — choose the shortcut's keys in your desktop's settings");
    const QString keys = m_hotKeys.keysToPress().join(' ');
    m_statusItem.setToolTip(m_hotKeys.isUnavailable() ? "Velmora — the shortcut " + keys + " is unavailable"
                                                      : "Velmora — hold " + keys + " to talk");
}

// `keys` is used only in the last two cases, where the shortcut is either taken or ready to hold.
QString StatusItemController::aboutText() const {
    const QString keys = m_hotKeys.keysToPress().join(' ');
    const QString talk = m_hotKeys.offersNoGlobalShortcut() ? "Tap your desktop's shortcut to talk."
                         : m_hotKeys.awaitsDesktopKeys()    ? "Choose the shortcut's keys in your desktop's settings."
                         : m_hotKeys.isUnavailable()
                             ? "The shortcut " + keys + " is unavailable: choose another in Settings."
                             : "Hold " + keys + " anywhere to talk.";
    return "Your on-device AI sidekick.\n" + talk;
}

void StatusItemController::rebuildMenu() {
    // Clearing deletes the actions that the menu owns, and their connections with them, so
    // repeated rebuilds do not pile up items or handlers. The preview submenu is a member and
    // survives.
    m_menu.clear();
    m_menu.addAction(m_statusItem.icon(), "Velmora · " + displayName(m_settings.selectedBrain()))->setEnabled(false);
    // Where the desktop gives no keys of Velmora's own, the item names none.
    const auto keys = m_hotKeys.combo().keyCombination();
    // Both conditions are needed: the combination must exist before it is dereferenced, and there
    // must be keys to press before the item may promise them.
    const bool hasKeys = keys && !m_hotKeys.keysToPress().isEmpty();
    connect(addItem(m_menu, "Show Command Bar", "command", hasKeys ? QKeySequence(*keys) : QKeySequence()),
            &QAction::triggered, this, &StatusItemController::toggleBar);
    addCoPilotItems();
    m_menu.addSeparator();
    addModeItems();
    m_menu.addSeparator();
    addPreviewMenu();
    addApplicationItems();
}

void StatusItemController::addCoPilotItems() {
    // The label names what a click will do, while the check mark shows the present state. With the
    // co-pilot switched off the item reads "Resume" but is greyed out, since there is nothing to
    // resume.
    QAction* pause = isCoPilotWatching() ? addItem(m_menu, "Pause Co-Pilot Watching", "eye")
                                         : addItem(m_menu, "Resume Co-Pilot Watching", "eye.slash");
    setChecked(pause, isCoPilotWatching());
    pause->setEnabled(m_settings.coPilotEnabled());
    connect(pause, &QAction::triggered, this, &StatusItemController::toggleCoPilotPause);
    connect(addItem(m_menu, "Trigger Co-Pilot Whisper Pill", "sparkles"), &QAction::triggered, this,
            [this] { Q_EMIT triggerWhisperDemo(m_statusItem.geometry()); });
}

void StatusItemController::addModeItems() {
    // A disabled action serves as the heading.
    m_menu.addAction("Mode")->setEnabled(false);
    for (const AssistantMode mode : allCases<AssistantMode>()) {
        QAction* item = addItem(m_menu, title(mode), symbolName(mode), "Ctrl+" + QString::number(shortcutIndex(mode)));
        setChecked(item, mode == m_state.mode());
        // `mode` is captured by value, because the loop variable is gone by the time the item is
        // clicked.
        connect(item, &QAction::triggered, this, [this, mode] { m_state.setMode(mode); });
    }
}

void StatusItemController::addPreviewMenu() {
    // This menu is kept and refilled, because `clear` on the main menu does not reach into it. It
    // then has to be added again at each rebuild.
    m_previewMenu.clear();
    m_previewMenu.setIcon(Symbols::icon("circle.dashed"));
    for (const Preview& preview : previews) {
        QAction* item = addItem(m_previewMenu, preview.title, preview.symbol);
        // A state is marked only while the panel is visible, so with the panel hidden no preview
        // is checked.
        setChecked(item, m_state.isPanelVisible() && m_state.mascotState() == preview.state);
        connect(item, &QAction::triggered, this, [this, state = preview.state] { Q_EMIT previewState(state); });
    }
    m_menu.addMenu(&m_previewMenu);
}

void StatusItemController::addApplicationItems() {
    // Connects an item straight to a member of the controller, which spares a handler for each.
    // `signal` is `auto` because `connect` needs the exact member pointer type.
    const auto add = [this](const QString& title, const QString& symbol, auto signal, const QString& keys = {}) {
        connect(addItem(m_menu, title, symbol, keys), &QAction::triggered, this, signal);
    };
    QAction* login = addItem(m_menu, "Launch at Login", "power");
    setChecked(login, LoginItem::isEnabled());
    // The state is asked for again at the click, so the item reverses what holds then, even if it
    // was changed elsewhere while the menu was open.
    connect(login, &QAction::triggered, this, [] { setLaunchAtLogin(!LoginItem::isEnabled()); });
    add("Settings…", "gearshape", &StatusItemController::showSettings, "Ctrl+,");
    add("Check for Updates...", "arrow.triangle.2.circlepath", &StatusItemController::checkForUpdates);
    add("Show Onboarding…", "hand.wave", &StatusItemController::showOnboarding);
    add("About Velmora", "info.circle", &StatusItemController::showAbout);
    m_menu.addSeparator();
    add("Quit Velmora", "xmark.circle", &StatusItemController::quit, "Ctrl+Q");
}
