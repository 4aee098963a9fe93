#pragma once

#include <QString>

/// Where things are kept. These only name folders; they create nothing.
namespace Folders {

QString home();
QString documents();
QString downloads();
QString desktop();
QString pictures();

/// Velmora's own folders: `Velmora` under $XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME and $XDG_CACHE_HOME.
QString config();
QString data();
QString logs();
QString cache(); ///< What can be made again, only faster from here.

/// Makes the four folders above open to this user alone, and closes to other users what an earlier version, or a
/// library writing under them, left open. What is written there may hold the user's words.
void makeOwnPrivate();

/// "~/Downloads" for a path in the home folder, and back.
QString abbreviatingHome(const QString& path);
QString expandingHome(const QString& path);
/// As `expandingHome`, but "~/Desktop/Notes" is in the desktop also where the desktop calls it something else, unless
/// the home folder holds a folder of the literal name. The same for Documents, Downloads and Pictures.
QString expandingUserFolder(const QString& path);

} // namespace Folders
