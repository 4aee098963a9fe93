#pragma once

#include "Core/BrainTier.h"

/// One file of a local brain.
struct BrainFile {
    QString name;
    QString address; ///< A path on the model hub, or a whole URL.
    qint64 bytes = 0;
    QString sha256; ///< In lower-case hex.

    bool operator==(const BrainFile&) const = default;
};

/// What downloading all of these files takes.
qint64 downloadBytes(const QList<BrainFile>& files);

struct BrainSpec {
    enum class Kind { local, cloud };

    BrainTier tier = BrainTier::nimbel;
    Kind kind = Kind::local;
    QString qualifier; ///< A word or two to follow the tier's name.
    QString badge;     ///< What the model is and where it runs.
    QString summary;
    QList<BrainFile> files;          ///< The weights, then the projector that lets them see pictures.
    qint64 runtimeOverheadBytes = 0; ///< What a running server needs on top of its files.
    int contextSize = 0;

    qint64 downloadBytes() const { return ::downloadBytes(files); }

    /// A warning for a machine with this much memory; nothing when the brain fits.
    std::optional<QString> cautionText(int memoryGB) const;
};

namespace BrainCatalog {

/// One entry for each tier, in the order of BrainTier.
const QList<BrainSpec>& all();

const BrainSpec& spec(BrainTier tier);

/// The files with their addresses on the model hub: `repository` at `revision`, in its `folder` ("" or ending in "/").
/// A revision is named, so that the digests stay true whatever the hub publishes later.
QList<BrainFile> hubFiles(const QString& repository, const QString& revision, QList<BrainFile> files,
                          const QString& folder = {});

} // namespace BrainCatalog
