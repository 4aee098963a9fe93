/*
 * Judges how much of a model file is on disk from its size, its part file and its marker, without
 * hashing the contents.
 */
#include "Brain/Local/ModelFile.h"

#include "Platform/Folders/Folders.h"
#include "Support/Files.h"

#include <QFileInfo>

QString brainsFolder() {
    return Folders::data() + "/Brains";
}

QString brainFolder(BrainTier tier) {
    return brainsFolder() + '/' + rawValue(tier);
}

bool ModelFile::hasFullSize() const {
    return QFileInfo(path()).size() == file.bytes;
}

bool ModelFile::isVerified() const {
    return hasFullSize() && Files::read(markerPath(), 1024).value_or(QByteArray()).trimmed() == file.sha256.toLatin1();
}

qint64 ModelFile::bytesOnDisk() const {
    if (hasFullSize())
        return file.bytes;
    const qint64 partial = QFileInfo(partPath()).size();
    // A part larger than the file cannot be its beginning: with 100 bytes expected, 101 count as
    // 0.
    return partial <= file.bytes ? partial : 0;
}
