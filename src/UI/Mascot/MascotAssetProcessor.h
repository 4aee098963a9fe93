#pragma once

#include "Support/RawValue.h"

#include <QImage>
#include <QMap>

#include <mutex>

enum class MascotCrop { full, head };

constexpr auto rawValues(MascotCrop) {
    return std::array{"full", "head"};
}

/// Turns the mascot's line drawing into the ink from which all its pictures are made. Any thread may ask.
class MascotAssetProcessor {
public:
    using Crop = MascotCrop;

    /// A drawing that is missing, corrupt or blank gives no ink.
    explicit MascotAssetProcessor(const QString& path);
    static const MascotAssetProcessor& shared();

    /// The file that `VELMORA_LINEART` names, else the drawing that is compiled in.
    static QString sourcePath();

    /// The whole drawing without its paper, or a null image.
    QImage transparentLineArt() const;

    /// Width by height; 1 without ink.
    qreal aspect(Crop crop) const;

    /// The crop at that height, its strokes kept wide enough to see; a null image without ink.
    QImage ink(Crop crop, int pixelHeight) const;

private:
    QImage m_lineArt;
    QMap<Crop, QImage> m_croppedInk;
    mutable std::mutex m_lock;
    mutable QMap<std::pair<Crop, int>, QImage> m_inkCache;
};
