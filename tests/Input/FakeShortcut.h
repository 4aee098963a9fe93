#pragma once

#include "Input/HotKeyManager.h"
#include "Platform/Defaults/Defaults.h"

/// A desktop on which the test presses the shortcut, by emitting `pressed` and `released`.
struct FakeShortcut : GlobalShortcut {
    QByteArrayList taken; ///< Key symbols that another application owns.
    QByteArray grabbed;
    std::optional<Qt::KeyboardModifiers> modifiers;
    bool offersNone = false; ///< As a Wayland desktop without the shortcuts portal.
    QString bound;           ///< How the desktop words the keys it bound, where it chose them.
    bool awaits = false;     ///< Taken without keys, which the user chooses in the desktop's settings.

    QCoro::Task<Result<>> grab(KeyChord chord) override {
        if (offersNone)
            co_return fail(Failure::unavailable("This desktop offers no global shortcuts."));
        if (taken.contains(chord.keysym))
            co_return fail("Taken.");
        grabbed = chord.keysym;
        co_return {};
    }
    void ungrab() override { grabbed.clear(); }
    QString boundTrigger() const override { return bound; }
    bool awaitsKeys() const override { return awaits; }
    std::optional<Qt::KeyboardModifiers> heldModifiers() const override { return modifiers; }
};

struct TestHotKeys {
    explicit TestHotKeys(Defaults& defaults) : manager(defaults, std::unique_ptr<GlobalShortcut>(desktop)) {}

    FakeShortcut* desktop = new FakeShortcut;
    HotKeyManager manager;
};

/// "P" for each press and "R" for each release.
struct HoldLog : QObject {
    explicit HoldLog(const HotKeyManager& manager) {
        connect(&manager, &HotKeyManager::pressed, this, [this] { events += 'P'; });
        connect(&manager, &HotKeyManager::released, this, [this] { events += 'R'; });
    }

    QString events;
};
