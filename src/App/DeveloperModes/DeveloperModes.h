#pragma once

#include <QStringList>

#include <optional>

/// The modes that use the program as a command-line tool: the self-tests, and the rendering of the icon set and of the
/// screenshots. Each prints plain lines to standard output and ends with status 0 on success and 1 on failure.
namespace DeveloperModes {

/// Before the application object exists: a mode draws off screen, whatever display there is.
void prepareProcess(const QStringList& arguments);

/// Runs the mode that the arguments ask for and gives its exit status; nothing when they ask for none.
std::optional<int> runIfRequested(const QStringList& arguments);

} // namespace DeveloperModes
