/*
 * Draws the mascot into finished images and icons of fixed pixel sizes. The public functions set
 * out the geometry and hand `bitmap` a drawing function, while the ink itself comes from
 * `FittedInk`. The mascot's drawing may be missing: the glyph is then null, the menu bar icon
 * falls back to a symbol, and the avatar and app icon show their tile alone.
 */
#include "UI/Mascot/MascotIcons.h"

#include "Support/Files.h"
#include "UI/Design/DS.h"
#include "UI/Design/Symbols.h"
#include "UI/Mascot/MascotTile.h"

#include <QBuffer>

namespace {

QImage bitmap(int side, const std::function<void(QPainter&)>& draw) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return image;
}

/// Faint copies of the shape, from larger to smaller, add up to a blurred edge.
void drawShadow(QPainter& painter, const QRectF& shape, qreal radius, qreal blur) {
    constexpr int layers = 12;
    constexpr qreal opacity = 0.22;
    painter.setPen(Qt::NoPen);
    // Each layer gets the opacity that makes all twelve together reach 0.22 where they overlap: 1
    // - 0.78^(1/12), about 0.02.
    painter.setBrush(DS::grey(0, 1 - std::pow(1 - opacity, 1.0 / layers)));
    for (int layer = 0; layer < layers; ++layer) {
        // Growth falls from `blur` to about -0.83 of it. With a blur of 14 the copies run from 14
        // outside the shape to about 11.7 inside, so the edge fades on both sides of the outline.
        const qreal growth = blur * (1 - 2.0 * layer / layers);
        painter.drawRoundedRect(shape + (QMarginsF() + growth), radius + growth, radius + growth);
    }
}

} // namespace

QIcon MascotIcons::menuBarTemplateImage(const QColor& color) const {
    QIcon icon;
    // One pixmap for ordinary and one for double density, 18 and 36 pixels wide.
    for (const int scale : {1, 2}) {
        if (const QImage head = glyph(18, scale); !head.isNull())
            icon.addPixmap(QPixmap::fromImage(Symbols::tinted(head, color)));
    }
    if (icon.isNull())
        icon = Symbols::icon("dog", color);
    icon.setIsMask(true);
    return icon;
}

QImage MascotIcons::glyph(int points, int scale) const {
    // Everything here is in pixels, so `fit` gets a scale of 1. For 18 points at scale 2 the side
    // is 36 and the box 32, which leaves 2 pixels, or one point, on each edge.
    const int side = points * scale;
    const auto head =
        FittedInk::fit(m_artwork, MascotCrop::head, QPointF(side, side) / 2, side - 2 * scale, 1, Qt::black);
    return head.image.isNull() ? QImage() : bitmap(side, [&](QPainter& painter) { head.draw(painter); });
}

QImage MascotIcons::adaptiveMascotAvatar(ColorScheme scheme, qreal size, qreal scale) const {
    const MascotTile tile{size, scheme == ColorScheme::dark};
    QImage avatar = bitmap(qRound(size * scale), [&](QPainter& painter) {
        // The tile is laid out in points and the painter scales it up. `fit` needs the same scale,
        // or the ink would be rendered at the wrong resolution and stretched.
        painter.scale(scale, scale);
        tile.drawBackground(painter);
        FittedInk::fit(m_artwork, tile.crop(), tile.rect().center(), tile.inkBox(), scale, tile.inkColor())
            .draw(painter);
        tile.drawHairline(painter);
    });
    // Set only after painting: a painter opened on an image with this ratio would apply it on top
    // of the scale above.
    avatar.setDevicePixelRatio(scale);
    return avatar;
}

QImage MascotIcons::appIconImage(int pixels) const {
    // The layout is given on a grid of 1024 units. At 256 pixels a unit is 0.25, so the tile is
    // 206 pixels wide and starts at 25 and 23.5.
    const qreal unit = pixels / 1024.0;
    const QRectF tile(100 * unit, 94 * unit, 824 * unit, 824 * unit);
    const qreal radius = 0.225 * tile.width();
    const MascotCrop crop = pixels < 64 ? MascotCrop::head : MascotCrop::full;
    return bitmap(pixels, [&](QPainter& painter) {
        // The shadow goes first, as it lies under the tile and leaves its own brush and no pen
        // behind. The rim is kept at least a pixel wide: at 256 its 2 units would be only half of
        // one.
        drawShadow(painter, tile.translated(0, 6 * unit), radius, 14 * unit);
        painter.setBrush(DS::Palette::alabaster);
        painter.setPen(QPen(DS::grey(0, 0.12), std::max(2 * unit, 1.0)));
        painter.drawRoundedRect(tile, radius, radius);
        FittedInk::fit(m_artwork, crop, tile.center(), 0.7 * tile.width(), 1, DS::Palette::inkLight).draw(painter);
    });
}

QIcon MascotIcons::appIcon() const {
    QIcon icon;
    for (const int pixels : {16, 32, 48, 128})
        icon.addPixmap(QPixmap::fromImage(appIconImage(pixels)));
    return icon;
}

Result<> MascotIcons::writeIconset(const QString& folder) const {
    for (const int points : {16, 32, 128, 256, 512}) {
        for (const int scale : {1, 2}) {
            const QString name = QString("icon_%1x%1%2.png").arg(points).arg(scale == 2 ? "@2x" : "");
            QBuffer png;
            if (!appIconImage(points * scale).save(&png, "PNG"))
                return fail("Could not render " + name + ".");
            if (auto written = Files::write(QDir(folder).filePath(name), png.data()); !written)
                return written;
        }
    }
    return {};
}
