#pragma once

#include "Support/Result.h"

#include <QString>

#include <optional>

/// A shortcut of the desktop's own keyboard settings that runs a command.
struct CustomKeyBinding {
    QString name;        ///< As those settings list it.
    QString command;     ///< A command line, split as a shell would split it.
    QString accelerator; ///< As GTK writes one: "<Alt>z".

    bool operator==(const CustomKeyBinding&) const = default;
};

/// The keyboard settings of the desktop that runs this session, where a program can add a shortcut of its own.
namespace DesktopKeyBindings {

/// "GNOME", "KDE", "XFCE", or empty for any other desktop.
QString currentDesktop();

/// Only GNOME's settings are written. Unavailable, with the reason, on any other desktop, where GNOME's keyboard
/// settings are not installed, or where settings would be kept only until quit.
Result<> canAdd();

/// The shortcut stored under the id, which names it among the desktop's shortcuts.
std::optional<CustomKeyBinding> find(const QString& id);

/// Another shortcut than the one of that id whose keys are these, however GTK's way of writing them spells them.
std::optional<CustomKeyBinding> findOtherWithKeys(const QString& accelerator, const QString& id);

/// Adds it, or changes the one of that id.
Result<> add(const QString& id, const CustomKeyBinding& binding);

/// Only the one of that id; there being none is no failure.
Result<> remove(const QString& id);

} // namespace DesktopKeyBindings
