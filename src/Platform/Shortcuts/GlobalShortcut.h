#pragma once

#include "Support/Result.h"

#include <QObject>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

struct KeyChord {
    QByteArray keysym;    ///< Its XKB name: "z", "F5", "space".
    quint32 scanCode = 0; ///< The key to take when the layout has no such symbol.
    Qt::KeyboardModifiers modifiers;
};

/// One shortcut that works whichever application has the keyboard.
class GlobalShortcut : public QObject {
    Q_OBJECT

public:
    /// The portal on Wayland, a key grab on X11.
    static std::unique_ptr<GlobalShortcut> forThisDesktop();

    /// Takes the chord in place of the one held. It waits only where the desktop asks the user.
    virtual QCoro::Task<Result<>> grab(KeyChord chord) = 0;

    /// Also cancels a `grab` that is still waiting.
    virtual void ungrab() = 0;

    /// Nothing where the desktop does not tell.
    virtual std::optional<Qt::KeyboardModifiers> heldModifiers() const { return std::nullopt; }

    /// How the desktop words the keys that it bound, where it binds them itself and may have let the user choose
    /// others; empty where the keys are the chord's.
    virtual QString boundTrigger() const { return {}; }

    /// The desktop took the shortcut but gave it no keys yet: the user chooses them in its own settings, which it
    /// may have opened for that.
    virtual bool awaitsKeys() const { return false; }

Q_SIGNALS:
    /// The desktop bound other keys, or its first ones, as when the user chose them in its settings.
    void boundTriggerChanged();
    /// May repeat while the keys are held.
    void pressed();
    void released();
};
