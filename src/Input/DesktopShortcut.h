#pragma once

#include "Input/HotKeyCombo.h"
#include "Support/Observable.h"

/// The way to talk where the desktop gives programs no global shortcut: a shortcut of the desktop's own settings
/// runs `Velmora --toggle-listening`, which the running Velmora takes as a tap to talk. GNOME's can be added here.
class DesktopShortcut : public QObject {
    Q_OBJECT
    /// Velmora's own entry is among GNOME's custom shortcuts.
    OBSERVABLE_READONLY(bool, isAdded, setAdded, false)

public:
    DesktopShortcut();
    static DesktopShortcut& shared();

    /// The command to run, with the program's path where it is not found by its name.
    static QString command();

    /// Where the current desktop's settings take it, in one or two sentences.
    static QString steps();

    /// Why the shortcut cannot be added here, or nothing when it can.
    static QString whyNotAddable();

    /// As GNOME writes keys: "<Alt>z"; nothing for a key that is not on this keyboard.
    static std::optional<QString> acceleratorOf(const HotKeyCombo& combo);

    /// Adds it with the keys, or gives them to the one added before.
    Result<> add(const HotKeyCombo& combo);
    Result<> remove();

    /// Reads GNOME's settings again, which the user may have changed.
    void refresh();

    /// The name of Velmora's entry in GNOME's settings.
    static inline const QString bindingId = "velmora";
};
