#pragma once

#include "Platform/Appearance/Appearance.h"
#include "Support/Result.h"
#include "UI/Mascot/MascotAssetProcessor.h"

#include <QIcon>

/// Finished bitmaps of the mascot, for places where no view can draw: `MascotIcons().appIconImage(256)`.
class MascotIcons {
public:
    explicit MascotIcons(const MascotAssetProcessor& artwork = MascotAssetProcessor::shared()) : m_artwork(artwork) {}

    /// The head at 18 points, or a symbol without a drawing. It is a mask, but few trays tint one, hence the colour.
    QIcon menuBarTemplateImage(const QColor& color = Qt::black) const;

    /// The black head in a square, a point from its edge; a null image without a drawing.
    QImage glyph(int points, int scale) const;

    /// The medallion.
    QImage adaptiveMascotAvatar(ColorScheme scheme, qreal size, qreal scale) const;

    QImage appIconImage(int pixels) const;

    /// The app icon in the sizes that window managers ask for.
    QIcon appIcon() const;

    /// Writes the ten icon files into the folder, creating it. Nothing else in it is touched.
    Result<> writeIconset(const QString& folder) const;

private:
    const MascotAssetProcessor& m_artwork;
};
