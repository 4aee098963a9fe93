/*
 * Turns the desktop's global shortcut into holds, and tells the rest of the program which keys
 * give one. registerCombo drops the old grab, waits for the new one and then updates the
 * observable properties, which the text methods read and whose changes all end in keysChanged. The
 * running watchdog is itself the record that a hold is on, so beginHold and endHold ask it to
 * swallow repeats.
 */
#include "Input/HotKeyManager.h"

#include "Platform/Defaults/Defaults.h"
#include "Support/Log.h"
#include "Support/ProcessInstance.h"

LOG_CATEGORY(lcHotKey, "hotkey")

using namespace std::chrono_literals;

HotKeyManager::HotKeyManager(Defaults& defaults, std::unique_ptr<GlobalShortcut> shortcut)
    : m_combo(Combo::savedOrDefault(defaults)), m_defaults(defaults), m_shortcut(std::move(shortcut)) {
    m_watchdog.setInterval(120ms);
    connect(&m_watchdog, &QTimer::timeout, this, &HotKeyManager::checkModifiers);
    connect(m_shortcut.get(), &GlobalShortcut::pressed, this, &HotKeyManager::beginHold);
    connect(m_shortcut.get(), &GlobalShortcut::released, this, &HotKeyManager::endHold);
    connect(m_shortcut.get(), &GlobalShortcut::boundTriggerChanged, this, &HotKeyManager::readBinding);
    for (const auto signal : {&HotKeyManager::comboChanged, &HotKeyManager::isUnavailableChanged,
                              &HotKeyManager::offersNoGlobalShortcutChanged, &HotKeyManager::desktopTriggerChanged,
                              &HotKeyManager::awaitsDesktopKeysChanged})
        connect(this, signal, this, &HotKeyManager::keysChanged);
}

HotKeyManager& HotKeyManager::shared() {
    static auto& instance = makeProcessInstance<HotKeyManager>(Defaults::shared(), GlobalShortcut::forThisDesktop());
    return instance;
}

QCoro::Task<Result<>> HotKeyManager::registerCombo(Combo combo, bool persist) {
    unregister();
    // Taken after unregister, whose stop would otherwise cancel this attempt as well. A later
    // registerCombo or unregister stops it.
    const auto stop = m_registering.token();
    const auto outcome = co_await grab(combo);
    // An attempt that was overtaken during the wait must neither save its combo nor touch the
    // properties.
    if (stop.stop_requested())
        co_return fail(Failure::cancelled());

    bool hasShortcut = outcome.has_value();
    if (outcome) {
        if (persist)
            combo.save(m_defaults);
        setCombo(combo);
    } else {
        qCWarning(lcHotKey).noquote() << outcome.error().message;
        // m_combo is still the previous shortcut here, so it is grabbed again. If it is the very
        // one that was just refused, there is no second try.
        hasShortcut = combo != m_combo && (co_await grab(m_combo)).has_value();
    }
    // The fallback grab waits too, so the attempt may have been overtaken since the first check.
    if (!stop.stop_requested()) {
        readBinding();
        setUnavailable(!hasShortcut);
        // Without a shortcut the outcome is certain to hold an error, so error() is read only when
        // there is one.
        setOffersNoGlobalShortcut(!hasShortcut && outcome.error().kind == Failure::Kind::unavailable);
    }
    co_return outcome;
}

QStringList HotKeyManager::keysToPress() const {
    if (offersNoGlobalShortcut() || awaitsDesktopKeys())
        return {};
    const QString bound = desktopTrigger();
    // "Ctrl+Alt+V" becomes the three labels "Ctrl", "Alt" and "V".
    return bound.isEmpty() ? combo().keycapLabels() : bound.split('+', Qt::SkipEmptyParts);
}

QString HotKeyManager::spokenKeys() const {
    if (!keysTalk())
        return {};
    return desktopTrigger().isEmpty() ? combo().spoken() : keysToPress().join(' ');
}

QString HotKeyManager::spokenTalkHint() const {
    if (keysTalk())
        return "Hold " + spokenKeys();
    return offersNoGlobalShortcut() ? "Tap your desktop's shortcut" : QString();
}

void HotKeyManager::unregister() {
    m_registering.stop();
    m_shortcut->ungrab();
    // A hold in progress still gets its released signal, even if the shortcut reports nothing
    // more.
    endHold();
}

QCoro::Task<Result<>> HotKeyManager::grab(Combo combo) {
    const auto chord = combo.chord();
    if (!chord)
        co_return fail("This keyboard has no " + combo.keyName() + '.');
    co_return co_await m_shortcut->grab(*chord);
}

void HotKeyManager::readBinding() {
    setDesktopTrigger(m_shortcut->boundTrigger());
    setAwaitsDesktopKeys(m_shortcut->awaitsKeys());
}

void HotKeyManager::beginHold() {
    if (m_watchdog.isActive())
        return;
    m_watchdogMisses = 0;
    m_watchdog.start();
    qCDebug(lcHotKey) << "The shortcut is held.";
    Q_EMIT pressed();
}

void HotKeyManager::endHold() {
    if (!m_watchdog.isActive())
        return;
    m_watchdog.stop();
    qCDebug(lcHotKey) << "The shortcut is let go.";
    Q_EMIT released();
}

void HotKeyManager::checkModifiers() {
    const auto required = m_combo.keyboardModifiers();
    // Modifiers that cannot be read count as held, and extra ones are masked out: for Option-Z,
    // Alt with Shift still passes.
    const bool areHeld = (m_shortcut->heldModifiers().value_or(required) & required) == required;
    m_watchdogMisses = areHeld ? 0 : m_watchdogMisses + 1;
    // One miss is forgiven and a good reading resets the count, so a lost release is noticed at
    // the second 120 ms tick in a row.
    if (m_watchdogMisses >= 2)
        endHold();
}
