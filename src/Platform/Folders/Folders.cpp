/*
 * Works out where the user's folders and Velmora's own lie, and converts paths to and from their
 * "~" form. No location is kept: each call asks Qt or the environment again.
 */
#include "Platform/Folders/Folders.h"

#include "Support/Files.h"
#include "Support/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

LOG_CATEGORY(lcFolders, "folders")

namespace {

/// A user folder that is switched off points at the home folder, which must never be organised in its place.
QString userFolder(QStandardPaths::StandardLocation location, const QString& usualName) {
    // Cleaning drops a trailing slash, without which the comparison would miss: "/home/u/" becomes
    // "/home/u", equals the home folder, and yields "/home/u/Desktop" for the desktop.
    const QString path = QDir::cleanPath(QStandardPaths::writableLocation(location));
    return path == Folders::home() ? path + '/' + usualName : path;
}

} // namespace

QString Folders::home() {
    return QDir::homePath();
}

QString Folders::documents() {
    return userFolder(QStandardPaths::DocumentsLocation, "Documents");
}

QString Folders::downloads() {
    return userFolder(QStandardPaths::DownloadLocation, "Downloads");
}

QString Folders::desktop() {
    return userFolder(QStandardPaths::DesktopLocation, "Desktop");
}

QString Folders::pictures() {
    return userFolder(QStandardPaths::PicturesLocation, "Pictures");
}

QString Folders::config() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Velmora";
}

QString Folders::data() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Velmora";
}

QString Folders::cache() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Velmora";
}

QString Folders::logs() {
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative $XDG_STATE_HOME is ignored like an unset one, so the logs never depend on the
    // working directory.
    return (state.startsWith('/') ? state : home() + "/.local/state") + "/Velmora";
}

void Folders::makeOwnPrivate() {
    for (const QString& folder : {config(), data(), logs(), cache()}) {
        // A folder that fails is logged and skipped, and the others still get their turn.
        if (const auto made = Files::makePrivateFolder(folder); !made)
            qCWarning(lcFolders).noquote() << made.error().message;
        else
            Files::closeToOthers(folder);
    }
}

QString Folders::abbreviatingHome(const QString& path) {
    // The slash in the test keeps "/home/u2/a" whole when the home folder is "/home/u".
    return path == home() || path.startsWith(home() + '/') ? '~' + path.mid(home().size()) : path;
}

QString Folders::expandingHome(const QString& path) {
    return path == "~" || path.startsWith("~/") ? home() + path.mid(1) : path;
}

QString Folders::expandingUserFolder(const QString& path) {
    static const std::pair<const char*, QString (*)()> folders[]{
        {"Desktop", desktop}, {"Documents", documents}, {"Downloads", downloads}, {"Pictures", pictures}};
    const QString literal = expandingHome(path);
    if (!path.startsWith("~/"))
        return literal;
    const QString first = path.section('/', 1, 1);
    for (const auto& [name, folder] : folders) {
        // "~/Desktop/Notes" gives "Desktop" as its first part; skipping 2 + 7 characters leaves
        // "/Notes" to append to the real desktop folder. For "~/Desktop" alone nothing is left,
        // and the folder itself is returned.
        if (first == name && !QFileInfo::exists(home() + '/' + name))
            return folder() + path.mid(2 + first.size());
    }
    return literal;
}
