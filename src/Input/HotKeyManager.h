#pragma once

#include "Input/HotKeyCombo.h"
#include "Support/Observable.h"
#include "Support/StopScope.h"

#include <QTimer>

/// Owns the global push-to-talk shortcut. Each hold gives one `pressed` and one `released`.
class HotKeyManager : public QObject {
    Q_OBJECT
    OBSERVABLE_READONLY(HotKeyCombo, combo, setCombo)
    /// The desktop refused `combo`, so no shortcut works.
    OBSERVABLE_READONLY(bool, isUnavailable, setUnavailable, false)
    /// The desktop gives programs no global shortcut at all, whatever the keys; only its own shortcut settings can
    /// run `Velmora --toggle-listening`.
    OBSERVABLE_READONLY(bool, offersNoGlobalShortcut, setOffersNoGlobalShortcut, false)
    /// How the desktop words the keys that it bound, where it chose them, perhaps with the user; else empty.
    OBSERVABLE_READONLY(QString, desktopTrigger, setDesktopTrigger)
    /// The desktop took the shortcut without keys; the user chooses them in its own shortcut settings.
    OBSERVABLE_READONLY(bool, awaitsDesktopKeys, setAwaitsDesktopKeys, false)

public:
    using Combo = HotKeyCombo;

    HotKeyManager(Defaults& defaults, std::unique_ptr<GlobalShortcut> shortcut);
    static HotKeyManager& shared();

    /// Makes it the shortcut, and saves it if asked to. When the desktop refuses it, the previous one stays current
    /// and is taken again. The task is done at once except on Wayland, where the desktop may ask the user.
    QCoro::Task<Result<>> registerCombo(Combo combo, bool persist);

    /// Registers the saved shortcut, or the default one.
    QCoro::Task<Result<>> registerSaved() { return registerCombo(Combo::savedOrDefault(m_defaults), false); }

    /// Also ends a hold.
    void unregister();

    /// The keys to press for the shortcut, as keycap labels: those that the desktop bound where it says, and none
    /// where only the desktop's own shortcut talks or its keys are still to be chosen.
    QStringList keysToPress() const;

    /// Holding `keysToPress` talks: the desktop gave keys and took them. Where it did not, no text names any.
    bool keysTalk() const { return !isUnavailable() && !keysToPress().isEmpty(); }

    /// The keys as they are read aloud, "Option Z" or the desktop's own "Ctrl Alt V"; empty where no keys talk.
    QString spokenKeys() const;

    /// How to begin talking, as a sentence begins it aloud: "Hold Option Z", "Tap your desktop's shortcut", or empty
    /// where nothing talks yet, since its keys are still to be chosen or were refused.
    QString spokenTalkHint() const;

Q_SIGNALS:
    void pressed();
    void released();
    /// `keysToPress`, `keysTalk` or `spokenKeys` may have changed.
    void keysChanged();

private:
    QCoro::Task<Result<>> grab(Combo combo);
    void beginHold();
    void endHold();
    void checkModifiers();
    void readBinding();

    Defaults& m_defaults;
    std::unique_ptr<GlobalShortcut> m_shortcut;
    QTimer m_watchdog; ///< Ends a hold whose release got lost. It runs exactly while the shortcut is held.
    int m_watchdogMisses = 0;
    StopScope m_registering;
};
