/*
 * Gathers what the general settings page shows from the updater, shortcut manager, settings,
 * co-pilot, voice and upload queue, and relays their signals as its own. Most values are read
 * live; launch at login, the allowed apps and the upload count are kept as copies that pageShown()
 * renews. Recording a shortcut is the one process with steps: the old shortcut is released, an
 * event filter waits for a key press, and then either the new combination is registered or the
 * saved one is brought back. Each way out of recording goes through stopRecording(), which undoes
 * the filter and the keyboard grab.
 */
#include "UI/Settings/GeneralSettingsModel.h"

#include "Cloud/AppUpdateService.h"
#include "Cloud/PendingUploadQueue.h"
#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Core/SemanticVersion.h"
#include "Input/HotKeyManager.h"
#include "Mouth/TTSService.h"
#include "Pipeline/AppState.h"
#include "Platform/Folders/Folders.h"
#include "Settings/AppSettings.h"
#include "Tools/Apps/AccessibleApp.h"
#include "Tools/Apps/AppAccessStore.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

QVariantMap option(const QString& value, const QString& title, const QString& symbol = {}) {
    return {{"value", value}, {"title", title}, {"symbol", symbol}};
}

} // namespace

// The shortcut model is built from m_services and not from the parameter, which has been moved
// from by then. This relies on m_services being declared first in the class.
GeneralSettingsModel::GeneralSettingsModel(Services services, QObject* parent)
    : QObject(parent),
      m_services(std::move(services)),
      m_desktopShortcut(m_services.desktopShortcut, m_services.hotKeys) {
    const auto& s = m_services;
    for (const auto signal : {&HotKeyManager::offersNoGlobalShortcutChanged, &HotKeyManager::desktopTriggerChanged,
                              &HotKeyManager::awaitsDesktopKeysChanged})
        connect(&s.hotKeys, signal, this, &GeneralSettingsModel::comboChanged);
    connect(&s.updater, &AppUpdateService::availableUpdateChanged, this, &GeneralSettingsModel::updateChanged);
    connect(&s.updater, &AppUpdateService::stateChanged, this, &GeneralSettingsModel::updateChanged);
    connect(&s.hotKeys, &HotKeyManager::comboChanged, this, &GeneralSettingsModel::comboChanged);
    connect(&s.state, &AppState::isHotKeyHeldChanged, this, &GeneralSettingsModel::isHotKeyHeldChanged);
    connect(&s.state, &AppState::modeChanged, this, &GeneralSettingsModel::modeChanged);
    connect(&s.settings, &AppSettings::commandBarDismissBehaviorChanged, this,
            &GeneralSettingsModel::dismissBehaviorChanged);
    connect(&s.settings, &AppSettings::coPilotEnabledChanged, this, &GeneralSettingsModel::coPilotEnabledChanged);
    // Pausing has no property of its own, but it changes coPilotStatus(), which is announced by
    // this signal.
    connect(&s.settings, &AppSettings::coPilotPausedChanged, this, &GeneralSettingsModel::coPilotEnabledChanged);
    if (s.coPilot) {
        connect(s.coPilot, &AlwaysOnCoPilotService::activeWindowSummaryChanged, this,
                &GeneralSettingsModel::coPilotEnabledChanged);
    }
    connect(&s.settings, &AppSettings::selectedBrainChanged, this, &GeneralSettingsModel::configurationChanged);
    connect(&s.settings, &AppSettings::speakRepliesChanged, this, &GeneralSettingsModel::configurationChanged);
    connect(&s.voice, &TTSService::activeEngineNameChanged, this, &GeneralSettingsModel::configurationChanged);
    connect(&s.uploads, &PendingUploadQueue::itemsChanged, this, [this] {
        // The count is copied before the signal, as pendingUploadText() reads the copy.
        m_pendingUploads = m_services.uploads.items().size();
        Q_EMIT refreshed();
    });
    // Fills the copied values, so that the first reading of the properties is already right.
    pageShown();
}

GeneralSettingsModel::~GeneralSettingsModel() {
    stopRecording(true);
}

QString GeneralSettingsModel::versionLabel() const {
    return m_services.updater.formattedCurrentVersionLabel();
}

QString GeneralSettingsModel::updateTitle() const {
    const auto& update = m_services.updater.availableUpdate();
    return update ? "Update to " + SemanticVersion::display(update->versionNumber) : QString();
}

QString GeneralSettingsModel::updateVersion() const {
    const auto& update = m_services.updater.availableUpdate();
    return update ? update->versionNumber : QString();
}

// Only two states count as a problem. A message about opening, or about updates being unavailable,
// stands alone, while other failures get the prefix that says the check went wrong.
QString GeneralSettingsModel::updateProblem() const {
    const UpdateState& state = m_services.updater.state();
    if (state.kind == UpdateState::Kind::cannotOpen)
        return state.message;
    if (state.kind != UpdateState::Kind::failed)
        return {};
    return state.isUnavailable ? state.message : "Update check failed: " + state.message;
}

bool GeneralSettingsModel::isCheckingForUpdates() const {
    return m_services.updater.state().kind == UpdateState::Kind::checking;
}

void GeneralSettingsModel::checkForUpdates() {
    m_services.updater.checkForUpdatesFromMenu();
}

void GeneralSettingsModel::installUpdate() {
    m_services.updater.downloadInstallAndRelaunch();
}

// The keys that the desktop reports come before the app's own combination, as they are the ones
// that work. A report of "Ctrl+Alt+Space" gives three keycaps.
QStringList GeneralSettingsModel::keycapLabels() const {
    const QString bound = m_services.hotKeys.desktopTrigger();
    return bound.isEmpty() ? m_services.hotKeys.combo().keycapLabels() : bound.split('+', Qt::SkipEmptyParts);
}

QString GeneralSettingsModel::keysText() const {
    const QString bound = m_services.hotKeys.desktopTrigger();
    return bound.isEmpty() ? m_services.hotKeys.combo().display() : bound;
}

// The cases go from worst to best: no shortcut possible, a shortcut without keys, then working
// keys. missingKeysText() tests in the same order, so the hint and the label agree.
QString GeneralSettingsModel::shortcutHint() const {
    if (needsDesktopShortcut())
        return "This desktop gives apps no shortcut of their own. Make one in its keyboard settings that runs this "
               "command: press it once to talk, and again to get an answer.";
    if (m_services.hotKeys.awaitsDesktopKeys())
        return "Your desktop keeps Velmora's shortcut but gave it no keys yet: choose them in its shortcut settings, "
               "where it lists Velmora.";
    const QString keys = keysText();
    const QString hint = "Tap " + keys + " to pop up the Command Bar for typing, or keep holding " + keys + " to talk.";
    if (m_services.hotKeys.desktopTrigger().isEmpty())
        return hint;
    return hint + " These are the keys that your desktop bound; you can change them in its settings.";
}

QString GeneralSettingsModel::missingKeysText() const {
    if (needsDesktopShortcut())
        return "None on this desktop";
    return m_services.hotKeys.awaitsDesktopKeys() ? "No keys yet" : QString();
}

bool GeneralSettingsModel::needsDesktopShortcut() const {
    return m_services.hotKeys.offersNoGlobalShortcut();
}

bool GeneralSettingsModel::isHotKeyHeld() const {
    return m_services.state.isHotKeyHeld();
}

void GeneralSettingsModel::startRecording() {
    // A second start while recording first drops the earlier filter and grab. The saved shortcut
    // is not restored, as it would be released again just below.
    stopRecording(false);
    // A registration still under way from an earlier recording must not write its note into this
    // one.
    m_registering.stop();
    // While registered, the old shortcut would set off push-to-talk when pressed, instead of
    // reaching the recorder.
    m_services.hotKeys.unregister();
    setRecorderNote({});
    setRecording(true);
    QGuiApplication::instance()->installEventFilter(this);
    // Taking the whole keyboard while recording lets a combination that another program holds reach the recorder,
    // which can then say so, instead of setting off that program's action.
    m_grabbingWindow = QGuiApplication::focusWindow();
    // Without a focused window there is no grab, and recording goes on with the event filter
    // alone.
    if (m_grabbingWindow)
        m_grabbingWindow->setKeyboardGrabEnabled(true);
}

void GeneralSettingsModel::stopRecording(bool restoreSaved) {
    // Read before the flag is cleared. It makes extra calls harmless: hiding the page or
    // destroying the model registers the saved shortcut only if a recording was really cut short.
    const bool wasRecording = m_isRecording;
    setRecording(false);
    QGuiApplication::instance()->removeEventFilter(this);
    // The pointer is cleared as the grab is released, so a grab ends only once. A window deleted
    // meanwhile has already made it null.
    if (m_grabbingWindow)
        std::exchange(m_grabbingWindow, nullptr)->setKeyboardGrabEnabled(false);
    if (restoreSaved && wasRecording)
        this->restoreSaved();
}

// Sees the events of the whole application, so it steps aside unless recording is on and a key
// goes down. Returning true swallows the press; returning false lets it go on to its receiver
// while recording continues.
bool GeneralSettingsModel::eventFilter(QObject* watched, QEvent* event) {
    if (!m_isRecording || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Tested before a combination is built, and by key alone, so Escape cancels even with
    // modifiers held and can't be recorded.
    if (key.key() == Qt::Key_Escape) {
        stopRecording(true);
        return true;
    }
    // Repeats come from a key held down, perhaps since before recording began, and are no new
    // choice.
    if (key.isAutoRepeat())
        return false;
    const auto combo = HotKeyCombo::from(key);
    if (!combo)
        return false;
    // Recording ends without restoring the saved shortcut, whose registration would compete with
    // the one that take() starts.
    stopRecording(false);
    take(*combo);
    return true;
}

QCoro::Task<> GeneralSettingsModel::take(HotKeyCombo combo) {
    const auto stop = m_registering.restart();
    const auto registered = co_await m_services.hotKeys.registerCombo(combo, true);
    // Checked before any member is used after the wait: a newer recording may have replaced this
    // attempt.
    if (stop.stop_requested())
        co_return;
    // A cancelled registration is no conflict and leaves no note. keysText() is read only now,
    // after the attempt, so the note names the shortcut in use at this point.
    if (!registered && !registered.error().isCancelled())
        setRecorderNote(combo.display() + " is taken by another app. Kept " + keysText() + ".");
}

QCoro::Task<> GeneralSettingsModel::restoreSaved() {
    // Not tied to this page: the shortcut must come back even when the page is gone.
    co_await m_services.hotKeys.registerSaved();
}

void GeneralSettingsModel::setRecording(bool isRecording) {
    // The new value is stored before the signal goes out, so listeners read the new state, and
    // setting the same value again is silent.
    if (std::exchange(m_isRecording, isRecording) != isRecording)
        Q_EMIT isRecordingChanged();
}

void GeneralSettingsModel::setRecorderNote(const QString& note) {
    if (std::exchange(m_recorderNote, note) != note)
        Q_EMIT recorderNoteChanged();
}

// The values are the raw values that setDismissBehavior() turns back into the enum, so a picker
// can hand back what it was given.
QVariantList GeneralSettingsModel::dismissOptions() {
    return {option(rawValue(CommandBarDismissBehavior::closeButtonOrEscOnly),
                   "Stay Open Until Top-Left ✕ or Esc (Recommended)"),
            option(rawValue(CommandBarDismissBehavior::clickOutsideWhenIdle),
                   "Close When Clicking Outside (Spotlight Style)")};
}

QString GeneralSettingsModel::dismissBehavior() const {
    return rawValue(m_services.settings.commandBarDismissBehavior());
}

void GeneralSettingsModel::setDismissBehavior(const QString& behavior) {
    // A text that matches no case is ignored. Nothing is signalled here: the page hears of the
    // change from the settings through dismissBehaviorChanged().
    if (const auto value = fromRawValue<CommandBarDismissBehavior>(behavior))
        m_services.settings.setCommandBarDismissBehavior(*value);
}

QVariantList GeneralSettingsModel::modeOptions() {
    QVariantList options;
    for (const AssistantMode mode : allCases<AssistantMode>())
        options.append(option(rawValue(mode), title(mode), symbolName(mode)));
    return options;
}

QString GeneralSettingsModel::mode() const {
    return rawValue(m_services.state.mode());
}

void GeneralSettingsModel::setMode(const QString& mode) {
    if (const auto value = fromRawValue<AssistantMode>(mode))
        m_services.state.setMode(*value);
}

void GeneralSettingsModel::setLaunchAtLogin(bool isOn) {
    const auto switched = m_services.setLaunchingAtLogin(isOn);
    // Read back instead of taken from the request, as the switch can fail. If turning it on is
    // refused, this stays false and the problem text says why; the next success clears that text.
    m_launchAtLogin = m_services.isLaunchingAtLogin();
    m_launchAtLoginProblem = switched ? QString() : "Could not change launch at login: " + switched.error().message;
    // Sent even when the value stays the same, because the problem text shares this signal and a
    // toggle that already moved has to read the real state again.
    Q_EMIT launchAtLoginChanged();
}

bool GeneralSettingsModel::coPilotEnabled() const {
    return m_services.settings.coPilotEnabled();
}

void GeneralSettingsModel::setCoPilotEnabled(bool isOn) {
    m_services.settings.setCoPilotEnabled(isOn);
}

QString GeneralSettingsModel::coPilotStatus() const {
    const AlwaysOnCoPilotService* coPilot = m_services.coPilot;
    // Also guards the uses of the pointer below, as the co-pilot may be absent. The folder and the
    // window in front are named only when the feature is on.
    if (!coPilot || !m_services.settings.coPilotEnabled())
        return "Watches your project folder and offers to tidy it";
    const QString folder = Folders::abbreviatingHome(coPilot->watchedDirectory());
    if (!coPilot->isActivelyWatching())
        return "Paused · " + folder + " is not watched";
    return "Watching " + folder + " · " + coPilot->activeWindowSummary();
}

void GeneralSettingsModel::previewCoPilot() {
    if (m_services.coPilot)
        m_services.coPilot->triggerDemoSuggestion();
}

QString GeneralSettingsModel::selectedBrainName() const {
    return displayName(m_services.settings.selectedBrain());
}

// Muting wins over the engine's name; a dash stands for an engine that has no name to show.
QString GeneralSettingsModel::voiceOutput() const {
    if (!m_services.settings.speakReplies())
        return "Muted";
    const QString engine = m_services.voice.activeEngineName();
    return engine.isEmpty() ? "—" : engine;
}

QString GeneralSettingsModel::appAccessText() const {
    const auto& apps = AccessibleApp::all();
    const auto allowed =
        std::ranges::count_if(apps, [this](const AccessibleApp& app) { return m_selectedApps.contains(app.bundleID); });
    return QString("%1 of %2 apps · stored on this Mac").arg(allowed).arg(apps.size());
}

QString GeneralSettingsModel::pendingUploadText() const {
    return m_pendingUploads == 0 ? "Synced" : QString::number(m_pendingUploads) + " queued";
}

// Reads the stored app access, the upload queue and the login setting again, since the first and
// the last can change without a signal to this model.
void GeneralSettingsModel::pageShown() {
    m_selectedApps = AppAccessStore::load(m_services.defaults);
    m_pendingUploads = m_services.uploads.items().size();
    Q_EMIT refreshed();
    const bool isOn = m_services.isLaunchingAtLogin();
    // Unlike after a switch by the user, an unchanged value is not announced.
    if (std::exchange(m_launchAtLogin, isOn) != isOn)
        Q_EMIT launchAtLoginChanged();
}
