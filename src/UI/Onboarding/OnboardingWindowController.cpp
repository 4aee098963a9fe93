/*
 * Runs the wizard's window and keeps the global shortcut's registration in step with it. The
 * model, view model and window are built together on show() and dropped together in
 * discardWindow(). Key presses reach the model by two paths: the public hotkey methods, for the
 * global shortcut, and the event filter on the window, which passes keys to handleKey() on the
 * hotkey step. Finishing and closing early both register the shortcut before the window is
 * dropped, because the recorded combination lives in the model.
 */
#include "UI/Onboarding/OnboardingWindowController.h"

#include "Input/HotKeyManager.h"
#include "Platform/Defaults/Defaults.h"
#include "UI/Host/Views.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

OnboardingWindowController::OnboardingWindowController(Defaults& defaults, PermissionManager& permissions,
                                                       KeychainStore& keychain, HotKeyManager& hotKeys,
                                                       DesktopShortcut& desktopShortcut,
                                                       BootstrapperFactory makeBootstrapper)
    : m_defaults(defaults),
      m_permissions(permissions),
      m_keychain(keychain),
      m_hotKeys(hotKeys),
      m_desktopShortcut(desktopShortcut),
      m_makeBootstrapper(std::move(makeBootstrapper)) {}

OnboardingWindowController::~OnboardingWindowController() {
    // The filter goes first, so that the window's end sends no events into a controller being
    // destroyed. The window then goes while the view model and model that it shows still exist.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window.reset();
}

void OnboardingWindowController::show() {
    if (!m_window)
        build();
    // Still null when build() could not create the view.
    if (!m_window)
        return;
    if (const QScreen* screen = m_window->screen()) {
        const QRect area = screen->availableGeometry();
        // Centred only while hidden, so that calling show() again leaves a window where the user
        // moved it. An 800 by 600 window in a 1920 by 1040 area at the origin goes to (559, 219),
        // as QRect's centre is (959, 519).
        if (!m_window->isVisible())
            m_window->setPosition(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
    }
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void OnboardingWindowController::build() {
    m_model = std::make_unique<OnboardingModel>(m_defaults, m_permissions, m_keychain, m_makeBootstrapper());
    // Set before the view is created, so that its first reading is right; later changes come
    // through the connection below.
    m_model->setShortcutUnavailable(m_hotKeys.isUnavailable());
    m_viewModel = std::make_unique<OnboardingViewModel>(*m_model, m_hotKeys, m_desktopShortcut);
    m_window =
        Views::create<QQuickWindow>("Onboarding/OnboardingWindow", {{"model", QVariant::fromValue(m_viewModel.get())}});
    if (!m_window) {
        m_viewModel.reset();
        m_model.reset();
        return;
    }

    OnboardingModel* model = m_model.get();
    connect(model, &OnboardingModel::launched, this, &OnboardingWindowController::finish);
    connect(model, &OnboardingModel::comboToRegister, this,
            [this](HotKeyCombo combo) { m_hotKeys.registerCombo(combo, true); });
    connect(model, &OnboardingModel::stepChanged, this, &OnboardingWindowController::syncRegistration);
    connect(model, &OnboardingModel::isRecordingShortcutChanged, this, &OnboardingWindowController::syncRegistration);
    // The model is the context object, so this connection ends with it. The hotkey manager
    // outlives each wizard, and the lambda holds a bare pointer to the model.
    connect(&m_hotKeys, &HotKeyManager::isUnavailableChanged, model,
            [this, model] { model->setShortcutUnavailable(m_hotKeys.isUnavailable()); });
    m_window->installEventFilter(this);
}

void OnboardingWindowController::hotKeyPressed() {
    if (m_model && isVisible())
        m_model->hotKeyPressed();
}

bool OnboardingWindowController::toggleHold() {
    if (!m_model || !isVisible())
        return false;
    if (m_model->hotKeyHeld())
        m_model->hotKeyReleased();
    else
        m_model->hotKeyPressed(true);
    return true;
}

void OnboardingWindowController::hotKeyReleased() {
    // Unlike a press, a release is not tied to the window being visible: a hold that began while
    // it showed must still end.
    if (m_model)
        m_model->hotKeyReleased();
}

void OnboardingWindowController::finish(const InstallResponse& payload) {
    m_defaults.set("hasCompletedOnboarding", true);
    m_defaults.set("velmora.userName", payload.userName);
    // Needs the model, so it comes before discardWindow(). The payload stays valid through the
    // signal and after, as the model is deleted only later.
    registerShortcut();
    Q_EMIT finished(payload);
    discardWindow();
}

void OnboardingWindowController::closedEarly() {
    registerShortcut();
    // The window is still delivering its close; it goes once that is done.
    QMetaObject::invokeMethod(this, &OnboardingWindowController::discardWindow, Qt::QueuedConnection);
}

void OnboardingWindowController::discardWindow() {
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    disconnect(m_window.get(), nullptr, this, nullptr);
    m_window->hide();
    // The view may still be inside a handler of its own, such as the click that launched.
    m_window.release()->deleteLater();
    // Releasing the pointers empties them at once, so show() can build a fresh wizard before the
    // old objects are deleted. The deletes are posted with the window first, ahead of what it
    // shows.
    m_viewModel.release()->deleteLater();
    m_model.release()->deleteLater();
}

void OnboardingWindowController::registerShortcut() {
    // A combination recorded in this wizard wins. Otherwise, as when the window is closed before
    // the hotkey step, the saved or default one is registered with `false`, meaning not recorded
    // here.
    const auto& recorded = m_model ? m_model->recordedCombo() : std::nullopt;
    m_hotKeys.registerCombo(recorded.value_or(HotKeyCombo::savedOrDefault(m_defaults)), recorded.has_value());
}

void OnboardingWindowController::syncRegistration() {
    // While the user records, the window holds the keyboard, so that a combination that another program holds
    // reaches the recorder instead of setting off that program's action.
    if (m_window)
        m_window->setKeyboardGrabEnabled(m_model->step() == OnboardingModel::Step::hotkey &&
                                         m_model->isRecordingShortcut());
    // Wider than the condition for the keyboard grab: a card that has no combination yet also
    // listens. On any other step the shortcut is registered again.
    const bool listens = m_model->isRecordingShortcut() || !m_model->hasCombo();
    if (m_model->step() == OnboardingModel::Step::hotkey && listens)
        m_hotKeys.unregister();
    else
        registerShortcut();
}

bool OnboardingWindowController::eventFilter(QObject* watched, QEvent* event) {
    // The close is only noted, not consumed: the code goes on to return false, and the window
    // closes as usual.
    if (watched == m_window.get() && event->type() == QEvent::Close)
        closedEarly();
    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (watched != m_window.get() || !isKey || !m_model || m_model->step() != OnboardingModel::Step::hotkey)
        return false;
    return handleKey(static_cast<const QKeyEvent&>(*event));
}

namespace {

/// X reports a key's event with the modifiers held before it, so a modifier's release still shows it as held.
Qt::KeyboardModifiers modifiersAfter(const QKeyEvent& event) {
    // With Ctrl and Alt held, letting go of Ctrl may report both; the result is Alt alone. Where
    // the platform has already dropped the modifier, clearing it again changes nothing.
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.type() != QEvent::KeyRelease)
        return modifiers;
    switch (event.key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return modifiers & ~Qt::AltModifier;
    case Qt::Key_Control: return modifiers & ~Qt::ControlModifier;
    case Qt::Key_Shift: return modifiers & ~Qt::ShiftModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return modifiers & ~Qt::MetaModifier;
    default: return modifiers;
    }
}

} // namespace

// The grabbed shortcut itself reaches the wizard through the global path; the window sees the keys while the recorder
// listens, the release of a shortcut that was pressed before it was grabbed, and every other key.
bool OnboardingWindowController::handleKey(const QKeyEvent& event) {
    const bool isPress = event.type() == QEvent::KeyPress;
    if (m_model->isRecordingShortcut() || !m_model->hasCombo()) {
        m_hotKeys.unregister();
        // Releases, repeats of a held key and keys that make no combination go on to the view, and
        // recording continues.
        const auto combo = isPress && !event.isAutoRepeat() ? HotKeyCombo::from(event) : std::nullopt;
        if (!combo)
            return false;
        // The model needs the combination before it can take a press of it. The keys are already
        // down, so the same press that records the shortcut also starts its test.
        m_model->recordCustomCombo(*combo);
        m_hotKeys.registerCombo(*combo, true);
        m_model->hotKeyPressed();
        return true;
    }

    // Relies on the hasCombo() check above, which returned early without a combination.
    const HotKeyCombo combo = *m_model->recordedCombo();
    const auto chord = combo.keyCombination();
    const bool isShortcutKey = chord && event.key() == static_cast<int>(chord->key());
    const auto required = combo.keyboardModifiers();
    // Extra modifiers do no harm: if Ctrl and Alt are required, Ctrl, Alt and Shift match, while
    // Ctrl alone does not.
    const bool hasModifiers = (modifiersAfter(event) & required) == required;
    if (isPress && isShortcutKey && hasModifiers) {
        // Repeats are swallowed too, but do not count as new presses.
        if (!event.isAutoRepeat())
            m_model->hotKeyPressed();
        return true;
    }
    // The modifiers do not matter here, so letting go of the key ends the hold whatever else is
    // down. If a modifier went first, the hold is already over and the key's release passes on to
    // the view.
    if (!isPress && isShortcutKey && m_model->hotKeyHeld()) {
        if (!event.isAutoRepeat())
            m_model->hotKeyReleased();
        return true;
    }
    // A required modifier let go before the key also ends the hold.
    if (!isPress && m_model->hotKeyHeld() && !hasModifiers)
        m_model->hotKeyReleased();
    return false;
}
