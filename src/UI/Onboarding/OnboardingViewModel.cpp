/*
 * Turns the state of the wizard's model and of the hotkey manager into the words, tones and flags
 * that the cards show. The getters keep no copy: they work their answer out from those two sources
 * when read, and the constructor relays the sources' change signals so that QML reads them again.
 * The shortcut getters are chains of checks whose order is their priority, with the recorder
 * first, since nothing about an older shortcut matters while a new one is chosen. The card actions
 * at the end register or unregister the global shortcut.
 */
#include "UI/Onboarding/OnboardingViewModel.h"

#include "Input/HotKeyManager.h"
#include "Onboarding/LegalText.h"
#include "Tools/Apps/AccessibleApp.h"

#include <cmath>

OnboardingViewModel::OnboardingViewModel(OnboardingModel& model, HotKeyManager& hotKeys,
                                         DesktopShortcut& desktopShortcut, QObject* parent)
    : QObject(parent), m_model(model), m_hotKeys(hotKeys), m_desktopShortcut(desktopShortcut, hotKeys) {
    // The shortcut properties share one notify signal, so a change in either source has them all
    // read again. The signals in each list need the same signature, or the type of `signal` cannot
    // be deduced.
    for (const auto signal : {&HotKeyManager::offersNoGlobalShortcutChanged, &HotKeyManager::desktopTriggerChanged,
                              &HotKeyManager::awaitsDesktopKeysChanged})
        connect(&hotKeys, signal, this, &OnboardingViewModel::shortcutChanged);
    for (const auto signal : {&OnboardingModel::isRecordingShortcutChanged, &OnboardingModel::recordedComboChanged,
                              &OnboardingModel::hotKeyHeldChanged, &OnboardingModel::testPassedChanged,
                              &OnboardingModel::isShortcutUnavailableChanged})
        connect(&model, signal, this, &OnboardingViewModel::shortcutChanged);
    connect(&model, &OnboardingModel::levelChanged, this, &OnboardingViewModel::meterChanged);
    // A second relay of the hold, because meterValue() switches between "Idle" and a percentage on
    // it and is notified by meterChanged alone.
    connect(&model, &OnboardingModel::hotKeyHeldChanged, this, &OnboardingViewModel::meterChanged);
    connect(&model, &OnboardingModel::selectedAppsChanged, this, &OnboardingViewModel::appsChanged);
}

QStringList OnboardingViewModel::keycapLabels() const {
    const QString bound = m_hotKeys.desktopTrigger();
    // A desktop trigger of "Ctrl+Alt+Space" becomes three keycaps, which comboText() joins to
    // "Ctrl Alt Space". Without a trigger, or while the recorder shows, the model's own labels are
    // used.
    return bound.isEmpty() || showsRecorder() ? m_model.keycapLabels() : bound.split('+', Qt::SkipEmptyParts);
}

bool OnboardingViewModel::needsDesktopShortcut() const {
    return m_hotKeys.offersNoGlobalShortcut() && !showsRecorder();
}

bool OnboardingViewModel::awaitsDesktopKeys() const {
    return m_hotKeys.awaitsDesktopKeys() && !showsRecorder();
}

QString OnboardingViewModel::shortcutTitle() const {
    if (showsRecorder())
        return "Choose your hold-to-talk shortcut";
    if (awaitsDesktopKeys())
        return "Choose the keys in your desktop";
    // Comes before the check for an unavailable shortcut: where the desktop's own shortcut does
    // the work, a passed test counts even if the recorded keys could not be registered.
    if (needsDesktopShortcut())
        return m_model.testPassed() ? "You're all set" : "Add a shortcut in your desktop";
    if (isUnavailable())
        return "This shortcut is unavailable";
    return m_model.testPassed() ? "You're all set" : "Try your new shortcut";
}

QString OnboardingViewModel::shortcutSubtitle() const {
    if (showsRecorder())
        return "Press any modifier (⌘, ⌥, ⌃, ⇧) plus a key to set your custom shortcut.";
    if (awaitsDesktopKeys())
        return "Your desktop keeps Velmora's shortcut but gave it no keys yet. Choose them in its shortcut settings, "
               "where it lists Velmora, then hold them here.";
    if (needsDesktopShortcut() && m_model.testPassed())
        return "Press your desktop's shortcut from any app to talk, and again to get an answer.";
    if (needsDesktopShortcut())
        return "This desktop gives apps no shortcut of their own. Add one to its settings that runs this command.";
    if (isUnavailable())
        return "Another app or the desktop already uses " + comboText() +
               ". Change it now, or launch and pick one later in Settings.";
    if (m_model.testPassed())
        return "Hold " + comboText() + " from any app to talk. Release to get an answer.";
    return "Press and hold " + comboText() + " together, then let go.";
}

QString OnboardingViewModel::shortcutStatus() const {
    if (showsRecorder())
        return "Listening for your custom key combination…";
    // The hold is checked ahead of the desktop cases, so the card shows that it listens whichever
    // way the press came. A toggled hold gets no release, hence the other wording.
    if (m_model.hotKeyHeld())
        return m_model.isHoldToggled() ? "Listening… press it again to finish" : "Listening… release to finish";
    if (awaitsDesktopKeys())
        return "Waiting for the keys that you choose";
    if (needsDesktopShortcut())
        return m_model.testPassed() ? "Your desktop's shortcut works"
                                    : "Press your shortcut once to test, and again to finish";
    if (isUnavailable())
        return comboText() + " could not be registered";
    if (m_model.testPassed())
        return "Custom shortcut " + comboText() + " saved";
    return "Hold " + comboText() + " to test";
}

QString OnboardingViewModel::shortcutTone() const {
    if (showsRecorder())
        return "accent";
    if (m_model.hotKeyHeld())
        return "orange";
    if (needsDesktopShortcut())
        return m_model.testPassed() ? "green" : "secondary";
    if (isUnavailable())
        return "red";
    return m_model.testPassed() ? "green" : "secondary";
}

QString OnboardingViewModel::mascotState() const {
    if (m_model.hotKeyHeld())
        return "listening";
    // An unavailable shortcut keeps the mascot idle after a passed test, except where the
    // desktop's own shortcut is used instead.
    return m_model.testPassed() && (!isUnavailable() || needsDesktopShortcut()) ? "speaking" : "idle";
}

bool OnboardingViewModel::showsSkip() const {
    return !showsRecorder() && !m_model.testPassed() && !m_model.hotKeyHeld() && !isUnavailable();
}

QString OnboardingViewModel::meterValue() const {
    if (!m_model.hotKeyHeld())
        return "Idle";
    // Rounded, not cut off: a level of 0.426 reads "43 percent".
    return "Active, " + QString::number(static_cast<int>(std::round(m_model.level() * 100))) + " percent";
}

QString OnboardingViewModel::meterHint() const {
    if (needsDesktopShortcut())
        return "Moves from one press of your desktop's shortcut to the next";
    if (awaitsDesktopKeys() || isUnavailable() || showsRecorder())
        return "Moves while Velmora listens";
    return "Moves while you hold your chosen shortcut";
}

QVariantList OnboardingViewModel::apps() const {
    QVariantList list;
    // `isInstalled` is as it stood at the time of reading. The property is constant, so bindings
    // are not told to read it again.
    for (const AccessibleApp& app : AccessibleApp::all())
        list.append(QVariantMap{
            {"name", app.name}, {"bundleID", app.bundleID}, {"isInstalled", m_model.isAppInstalled(app.bundleID)}});
    return list;
}

QString OnboardingViewModel::appCountText() const {
    return QString::number(m_model.selectedCoreAppCount()) + " of " + QString::number(AccessibleApp::all().size()) +
           " selected";
}

bool OnboardingViewModel::selectsAll() const {
    // True for none or some selected; false once the count reaches the whole list, when the link
    // clears instead.
    return m_model.selectedCoreAppCount() != AccessibleApp::all().size();
}

QVariantList OnboardingViewModel::legalSections(const QString& document) {
    QVariantList list;
    // Any name other than "privacy" gives the terms.
    for (const LegalSection& section : document == "privacy" ? LegalText::privacy() : LegalText::terms())
        list.append(QVariantMap{{"heading", section.heading}, {"body", section.body}});
    return list;
}

void OnboardingViewModel::changeShortcut() {
    // Unregistered before recording begins, so that the old keys are already free when the
    // recorder starts to listen.
    m_hotKeys.unregister();
    m_model.beginRecordingShortcut();
}

void OnboardingViewModel::skipTest() {
    m_model.skipHotKeyTest();
    // Read after the skip, so what gets registered is the combination the model holds by then.
    // With none, the registration is left alone. The `true` marks a combination that comes from
    // the wizard, as in the window controller.
    if (const auto combo = m_model.recordedCombo())
        m_hotKeys.registerCombo(*combo, true);
}

void OnboardingViewModel::cardShown() {
    // With a combination to test, the registration must stay, or the test press would not arrive
    // by the global path.
    if (showsRecorder())
        m_hotKeys.unregister();
}
