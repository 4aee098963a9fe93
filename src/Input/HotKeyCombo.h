#pragma once

#include "Platform/Shortcuts/GlobalShortcut.h"

#include <QKeyCombination>
#include <QStringList>

class Defaults;
class QKeyEvent;

/// The push-to-talk shortcut; Option-Z unless said otherwise. Option is Alt and Command is Super.
struct HotKeyCombo {
    static constexpr quint32 command = 0x100;
    static constexpr quint32 shift = 0x200;
    static constexpr quint32 option = 0x800;
    static constexpr quint32 control = 0x1000;

    quint32 keyCode = 6;
    quint32 modifiers = option;

    static HotKeyCombo savedOrDefault(const Defaults& defaults);
    void save(Defaults& defaults) const;

    /// Nothing for Escape, a modifier alone, or a key without a modifier other than F1 to F12.
    static std::optional<HotKeyCombo> from(const QKeyEvent& event);

    QString keyName() const;
    QStringList keycapLabels() const;

    /// "⌥ Z".
    QString display() const { return keycapLabels().join(' '); }

    /// "Option Z".
    QString spoken() const;

    Qt::KeyboardModifiers keyboardModifiers() const;

    /// Both give nothing for a key code that stands for no key here.
    std::optional<QKeyCombination> keyCombination() const;
    std::optional<KeyChord> chord() const;

    bool operator==(const HotKeyCombo&) const = default;
};
