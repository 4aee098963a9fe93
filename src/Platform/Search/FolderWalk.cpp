/*
 * Lists single folders from the directory stream and walks whole trees on top of that. The walk
 * takes folders from the front of a queue and appends their subfolders at its end. A folder that
 * cannot be read is a failure to a direct caller of the listing, but the walk passes over it and
 * goes on.
 */
#include "Platform/Search/FolderWalk.h"

#include <QDir>
#include <QSet>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

constexpr qsizetype mostEntries = 200'000;

unsigned typeOf(DIR* folder, const dirent& entry) {
    struct stat status = {};
    // Some file systems report no type, so the entry itself is asked, without following a link; if
    // that fails too, it stays unknown and is counted as skipped.
    if (entry.d_type == DT_UNKNOWN && fstatat(dirfd(folder), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
        return IFTODT(status.st_mode);
    return entry.d_type;
}

std::unexpected<Failure> cannotList(const QString& folder, int error) {
    return fail("Could not read the folder " + folder + ": " + qt_error_string(error) + ".");
}

} // namespace

QString FoundFile::extension() const {
    const qsizetype dot = path.lastIndexOf('.');
    // The dot must lie past the name's first character: in "/a/.profile" it is at 3 and the slash
    // at 2, and 3 > 3 fails, so there is no extension.
    return dot > path.lastIndexOf('/') + 1 ? path.mid(dot + 1).toLower() : QString();
}

Result<FolderListing> FolderWalk::list(const QString& folder) {
    const QByteArray encoded = folder.toUtf8();
    const std::unique_ptr<DIR, int (*)(DIR*)> stream(opendir(encoded.constData()), closedir);
    if (!stream)
        return cannotList(folder, errno);
    const QString prefix = folder.endsWith('/') ? folder : folder + '/';
    FolderListing listing;
    // Null means the end or an error, and only errno tells which, so it is cleared before each
    // read.
    while (const dirent* entry = (errno = 0, readdir(stream.get()))) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QString::fromUtf8(entry->d_name);
        // Bytes that are not UTF-8 change in the round trip, and a path made from them would not
        // lead back to the entry.
        const unsigned type = name.toUtf8() == entry->d_name ? typeOf(stream.get(), *entry) : unsigned{DT_UNKNOWN};
        if (type == DT_REG)
            listing.files.append({prefix + name});
        else if (type == DT_DIR)
            listing.folders.append(prefix + name);
        else
            ++listing.skippedCount;
    }
    if (errno != 0)
        return cannotList(folder, errno);
    std::ranges::sort(listing.files, {}, &FoundFile::path);
    listing.folders.sort();
    return listing;
}

QList<FoundFile> FolderWalk::files(const QStringList& folders, const std::stop_token& stop) {
    QList<FoundFile> files;
    QSet<QString> visited; // One of the given folders may lie inside another.
    for (const QString& root : folders) {
        QStringList pending{QDir::cleanPath(root)};
        // The count starts anew for each given folder and is tested between listings, so the last
        // listing may overshoot the limit.
        for (qsizetype entries = 0; !pending.isEmpty() && entries < mostEntries && !stop.stop_requested();) {
            const QString folder = pending.takeFirst();
            if (folder.endsWith("/node_modules") || visited.contains(folder))
                continue;
            visited.insert(folder);
            if (const auto listing = list(folder)) {
                files += listing->files;
                pending += listing->folders;
                entries += listing->files.size() + listing->folders.size();
            }
        }
    }
    return files;
}
