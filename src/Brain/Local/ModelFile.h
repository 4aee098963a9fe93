#pragma once

#include "Brain/Local/BrainCatalog.h"

/// Holds a folder for each local tier, and the model server's process id.
QString brainsFolder();
QString brainFolder(BrainTier tier);

/// A model's file at its place on disk: a brain's, or a speech model's.
struct ModelFile {
    QString folder;
    BrainFile file;

    static ModelFile ofBrain(BrainTier tier, BrainFile file) { return {brainFolder(tier), std::move(file)}; }

    QString path() const { return folder + '/' + file.name; }

    /// Where the bytes are until their digest has been checked.
    QString partPath() const { return path() + ".part"; }

    /// Holds the digest of a checked file, which saves hashing gigabytes at every start.
    QString markerPath() const { return path() + ".verified"; }

    bool hasFullSize() const;
    bool isVerified() const;

    /// What need not be downloaded again.
    qint64 bytesOnDisk() const;
};
