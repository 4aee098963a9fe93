#pragma once

#include "Support/Result.h"

#include <QStringList>

#include <stop_token>

/// A file by its absolute path.
struct FoundFile {
    QString path;

    QString name() const { return path.mid(path.lastIndexOf('/') + 1); }
    QString folderName() const { return path.section('/', -2, -2); }

    /// In lower case; empty when there is none.
    QString extension() const;
};

/// What lies directly in a folder, hidden entries aside, each list sorted by name.
struct FolderListing {
    QList<FoundFile> files;
    QStringList folders;
    int skippedCount = 0; ///< Links, FIFOs, sockets, devices, and entries whose names are not UTF-8.
};

/// These block, and follow no link inside the folders that they are given.
namespace FolderWalk {

Result<FolderListing> list(const QString& folder);

/// The regular files in and below each folder in turn, shallow ones first, each once. Hidden entries and
/// "node_modules" are left out, and the walk of a folder ends at 200,000 entries.
QList<FoundFile> files(const QStringList& folders, const std::stop_token& stop = {});

} // namespace FolderWalk
