#pragma once

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

/// Each file under the folder that another user could read or change, were they let into the folder, as its mode and
/// name ("644 model.gguf").
inline QStringList filesOpenToOthers(const QString& folder) {
    QStringList open;
    for (QDirIterator file(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         file.hasNext();) {
        struct stat status{};
        if (lstat(QFile::encodeName(file.next()).constData(), &status) == 0 && !S_ISLNK(status.st_mode) &&
            (status.st_mode & 0077) != 0)
            open << QString("%1 %2").arg(status.st_mode & 0777, 3, 8).arg(file.fileName());
    }
    return open;
}

/// The usual umask while it lives, under which a file made without a mode of its own is open to others.
struct UsualUmask {
    mode_t previous = umask(022);
    ~UsualUmask() { umask(previous); }
};
