/*
 * Reads, writes, moves and locks down files with a mix of Qt, std::filesystem and direct system
 * calls. A write goes to a temporary file that takes the place of the old one at the end. A move
 * refuses an existing destination whichever way it is done: by rename, by hard link where the
 * rename flag is not supported, or by copy between file systems. `loadJson` builds on these,
 * passing a file it cannot use to `setAside`, which moves it to a free name. Both ways of making
 * folders go down the path one name at a time.
 */
#include "Support/Files.h"

#include "Support/Json.h"
#include "Support/Log.h"
#include "Support/Text.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace fs = std::filesystem;

LOG_CATEGORY(lcFiles, "files")

namespace {

// A later call can overwrite errno, so this has to run before any clean-up, such as the close in
// `syncToDisk` or the second unlink in `renameWithoutReplacing`.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

std::error_code renameWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // Only a missing flag or system call leads on to the hard link. An existing destination
    // (EEXIST) or another file system (EXDEV) is returned as it is, and `moveWithoutReplacing`
    // acts on the latter.
    if (errno != EINVAL && errno != ENOSYS)
        return lastError();
    // Some network file systems lack the flag. A hard link refuses an existing name just as well.
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0)
        return lastError();
    // The file has both names at this point. If the old one cannot be removed, the new one is
    // taken back, so that a failed move does not leave the file in two places.
    if (unlink(from.c_str()) == 0)
        return {};
    const auto error = lastError();
    unlink(to.c_str());
    return error;
}

std::error_code syncToDisk(const fs::path& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return lastError();
    const auto error = fsync(file) == 0 ? std::error_code() : lastError();
    close(file);
    return error;
}

/// The original goes only when its copy is whole, on disk and under its final name.
std::error_code moveAcrossFileSystems(const fs::path& from, const fs::path& to) {
    std::error_code error;
    std::error_code ignored;
    // `symlink_status` looks at the link itself, so a link is not copied as the file it points to.
    // Links and folders keep the cross-device error.
    if (!fs::is_regular_file(fs::symlink_status(from, error)))
        return std::make_error_code(std::errc::cross_device_link);
    // The copy is made in the destination's folder so that the last step is a rename within one
    // file system. Until then it has a random name, and nobody finds half a file under the final
    // one.
    const fs::path copy = to.parent_path() / (".moving-" + QUuid::createUuid().toString(QUuid::Id128).toStdString());
    if (fs::copy_file(from, copy, error)) {
        fs::last_write_time(copy, fs::last_write_time(from, ignored), ignored);
        error = syncToDisk(copy);
    }
    if (!error)
        error = renameWithoutReplacing(copy, to);
    // A failure up to here removes the copy. If only the original cannot be removed, the finished
    // file at `to` goes instead; either way the original stays.
    if (error)
        fs::remove(copy, ignored);
    else if (fs::remove(from, error); error)
        fs::remove(to, ignored);
    return error;
}

} // namespace

Result<QByteArray> Files::read(const QString& path, qint64 maxBytes) {
    if (!QFileInfo(path).isFile())
        return fail(path + " is not a file.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path + ": " + file.errorString());
    // The limit itself is allowed: with the default of 64 << 20, a file of 67,108,864 bytes is
    // read, and one byte more is refused before anything is loaded.
    if (file.size() > maxBytes)
        return fail(path + " is too large.");
    QByteArray contents = file.readAll();
    // `readAll` returns what it got before an error, so without this check a partial read would
    // pass for the whole file.
    if (file.error() != QFile::NoError)
        return fail(path + ": " + file.errorString());
    return contents;
}

Result<> Files::write(const QString& path, const QByteArray& contents, Access access) {
    // For an owner-only file, a folder that already exists is closed to others too, so such files
    // belong in a folder of their own.
    if (const QString folder = QFileInfo(path).absolutePath(); access == Access::ownerOnly)
        std::ignore = makePrivateFolder(folder); // A folder that cannot be made fails the write below.
    else
        QDir().mkpath(folder);
    QSaveFile file(path);
    // The order matters: permissions are narrowed while the temporary file is still empty, and
    // `commit` is reached only after every byte was accepted. When a step fails, the temporary
    // file is discarded and the old contents stay.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         (access == Access::standard || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)) &&
                         file.write(contents) == contents.size() && file.flush() && file.commit();
    if (!written)
        return fail(path + ": " + file.errorString());
    return {};
}

Result<> Files::moveWithoutReplacing(const fs::path& from, const fs::path& to) {
    auto error = renameWithoutReplacing(from, to);
    if (error == std::errc::cross_device_link)
        error = moveAcrossFileSystems(from, to);
    if (error)
        return fail(QString::fromStdString(error.message()));
    return {};
}

Result<> Files::moveWithoutReplacing(const QString& from, const QString& to) {
    return moveWithoutReplacing(fs::path(from.toStdString()), fs::path(to.toStdString()));
}

Result<QString> Files::setAside(const QString& path) {
    const QString stem = path + ".unreadable-" + QDateTime::currentDateTimeUtc().toString("yyyyMMdd-HHmmss");
    QString aside = stem;
    // A second file set aside within the same second gets `-2`, the next `-3`. Should the name be
    // taken after this check, the move below still refuses to replace it.
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = stem + '-' + QString::number(number);
    if (const auto moved = moveWithoutReplacing(path, aside); !moved)
        return fail(moved.error());
    return aside;
}

std::optional<QJsonValue> Files::loadJson(const QString& path, const std::function<bool(const QJsonValue&)>& isValid) {
    if (!QFileInfo::exists(path))
        return std::nullopt;
    if (auto value = Json::parse(read(path).value_or(QByteArray())); value && isValid(*value))
        return value;
    if (const auto aside = setAside(path))
        qCWarning(lcFiles).noquote() << "Could not read" << path << "and kept it as" << *aside;
    else
        qCWarning(lcFiles).noquote() << "Could not read" << path << "nor set it aside:" << aside.error().message;
    // The caller gets the same empty result for a missing file and a refused one; only the log
    // tells them apart.
    return std::nullopt;
}

Result<> Files::makeFolderWithin(const QString& root, const QString& path, Access access) {
    const QString base = QDir::cleanPath(root);
    const QString target = QDir::cleanPath(path);
    // The added slash keeps `/data/app-old` from passing as a folder inside `/data/app`.
    // `cleanPath` has already resolved `..`, so `/data/app/../x` is compared as `/data/x` and
    // refused.
    if (!target.startsWith(base + '/'))
        return target == base ? Result<>() : fail(path + " is not inside " + root + '.');
    if (access == Access::ownerOnly ? !makePrivateFolder(base) : !QDir().mkpath(base))
        return fail(root + " cannot be made.");
    // The mode applies only to folders made in the loop. The process's umask still narrows it:
    // 0777 under a umask of 022 becomes 0755.
    const mode_t mode = access == Access::ownerOnly ? 0700 : 0777;
    QString folder = base;
    for (const QString& name : target.mid(base.size() + 1).split('/')) {
        folder += '/' + name;
        const QByteArray encoded = QFile::encodeName(folder);
        struct stat status{};
        if (lstat(encoded.constData(), &status) != 0) {
            // EEXIST is no failure here, since another process may have made the name after the
            // first `lstat`. The second one then looks at what is really there.
            if (errno != ENOENT || (mkdir(encoded.constData(), mode) != 0 && errno != EEXIST))
                return fail(folder + " cannot be made: " + QString::fromLocal8Bit(strerror(errno)));
            if (lstat(encoded.constData(), &status) != 0)
                return fail(folder + " cannot be made: " + QString::fromLocal8Bit(strerror(errno)));
        }
        if (S_ISLNK(status.st_mode))
            return fail(folder + " is a link to another place, not a folder of its own.");
        if (!S_ISDIR(status.st_mode))
            return fail(folder + " is not a folder.");
    }
    return {};
}

Result<> Files::makePrivateFolder(const QString& path) {
    const QString target = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each missing folder is made closed, rather than made open and closed after, when another could already be in.
    qsizetype end = 0;
    // For `/a/b` the rounds make `/a` and then `/a/b`. The search starts past the leading slash,
    // and in the last round `end` is -1, which stands for the whole path. `continue` jumps to the
    // `while` test, so that round also ends the loop.
    do {
        end = target.indexOf('/', end + 1);
        const QByteArray folder = QFile::encodeName(end < 0 ? target : target.left(end));
        if (folder.isEmpty() || mkdir(folder.constData(), 0700) == 0 || errno == EEXIST)
            continue;
        return fail(target + " cannot be made: " + QString::fromLocal8Bit(strerror(errno)));
    } while (end >= 0);
    const QByteArray encoded = QFile::encodeName(target);
    struct stat status{};
    // EEXIST above also covers a plain file of that name, which is caught here. Unlike `lstat`,
    // `stat` follows links, so a link to a folder is accepted and the permissions below are those
    // of its target.
    if (stat(encoded.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return fail(target + " is not a folder.");
    if ((status.st_mode & 0777) != 0700 && chmod(encoded.constData(), 0700) != 0)
        return fail(target + " cannot be closed to other users: " + QString::fromLocal8Bit(strerror(errno)));
    return {};
}

void Files::closeToOthers(const QString& path) {
    const auto closeOne = [](const fs::path& path, fs::file_status status) {
        std::error_code ignored;
        // `fs::permissions` would follow a link and change its target, so links are passed over.
        // Entries already closed need no change.
        if (fs::is_symlink(status) ||
            (status.permissions() & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none)
            return;
        fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, ignored);
    };
    const fs::path root(QFile::encodeName(path).toStdString());
    std::error_code error;
    std::error_code unreadable; // One entry that cannot be read leaves the others to be closed.
    closeOne(root, fs::symlink_status(root, unreadable));
    // For a plain file the iterator sets `error` and the loop does not run; closing the root above
    // was all there was to do.
    for (auto entry = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        closeOne(entry->path(), entry->symlink_status(unreadable));
}

QString Files::safeName(const QString& text, const QString& fallback) {
    static const auto unsafe = Text::pattern(R"([/\\\p{Cc}])");
    static const auto unsafeStart = Text::pattern(R"(^[\s.\-]+)");
    // Separators turn into spaces before the start is stripped, so `../../etc/passwd` becomes `..
    // .. etc passwd` and then `etc passwd`.
    QString name = Text::prefix(QString(text).replace(unsafe, " ").remove(unsafeStart).simplified(), 200);
    // File systems count bytes, not letters: 150 letters of two bytes each take 300, so the end is
    // cut until at most 200 remain.
    while (name.toUtf8().size() > 200)
        name = Text::prefix(name, Text::characterCount(name) - 1);
    // The cut can leave a space at the end, hence the last trim.
    return name.isEmpty() ? fallback : name.trimmed();
}
