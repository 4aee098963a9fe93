#pragma once

#include "Brain/Local/BrainCatalog.h"

/// Holds a folder for each local tier, and the model server's process id.
QString brainsFolder();
QString brainFolder(BrainTier tier);

/// A brain's file at its place on disk.
struct ModelFile {
    BrainTier tier;
    BrainFile file;

    QString path() const { return brainFolder(tier) + '/' + file.name; }

    /// Where the bytes are until their digest has been checked.
    QString partPath() const { return path() + ".part"; }

    /// Holds the digest of a checked file, which saves hashing gigabytes at every start.
    QString markerPath() const { return path() + ".verified"; }

    bool hasFullSize() const;
    bool isVerified() const;

    /// What need not be downloaded again.
    qint64 bytesOnDisk() const;
};
