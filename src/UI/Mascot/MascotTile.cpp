/*
 * Holds the tile's measurements and shape, and fits ink into a box in a way that views and bitmaps
 * share. Positions are in points, while ink is requested in pixels, so a scale links the two. Ink
 * is placed on whole pixels and drawn into a frame converted back to points.
 */
#include "UI/Mascot/MascotTile.h"

#include "UI/Design/DS.h"
#include "UI/Design/Symbols.h"

namespace {

FittedInk centered(const QImage& image, QPointF center, qreal scale) {
    // Rounding happens in pixels, before the return to points. An image 33 pixels wide centred on
    // 12 points at scale 2 would start at 7.5; it starts at pixel 8, which is 4 points.
    const QPointF origin = (center * scale - QPointF(image.width(), image.height()) / 2).toPoint();
    return {image, QRectF(origin / scale, QSizeF(image.size()) / scale)};
}

} // namespace

qreal MascotTile::cornerRadius() const {
    return side >= 64 ? std::round(0.225 * side) : side >= 40 ? 12 : side >= 24 ? 8 : 6;
}

QColor MascotTile::inkColor() const {
    return isDark ? DS::Palette::inkDark : DS::Palette::inkLight;
}

QPainterPath MascotTile::outline(qreal growth) const {
    // A continuous corner leaves the side earlier than an arc does, and still passes through the arc's middle.
    const qreal half = side / 2 + growth;
    // For a radius of 10 the curve starts 13 before the corner and `handle` is about 3.48. The
    // curve's middle then lies (3 * 3.48 + 13) / 8, about 2.93, from both edges, just where an arc
    // of that radius passes. `reach` stops at half the side so that neighbouring corners cannot
    // overlap.
    const qreal radius = cornerRadius() + growth;
    const qreal reach = std::min(1.3 * radius, half);
    const qreal handle = (2.343 * radius - reach) / 3;
    QPainterPath path(QPointF(half, 0));
    for (int quarter = 0; quarter < 4; ++quarter) {
        // One corner is built round the origin and turned four times; only the finished path is
        // moved to the tile's place.
        const QTransform turn = QTransform().rotate(90 * quarter);
        path.lineTo(turn.map(QPointF(half, half - reach)));
        path.cubicTo(turn.map(QPointF(half, half - handle)), turn.map(QPointF(half - handle, half)),
                     turn.map(QPointF(half - reach, half)));
    }
    path.closeSubpath();
    return path.translated(rect().center());
}

void MascotTile::drawBackground(QPainter& painter) const {
    painter.fillPath(outline(), isDark ? DS::Palette::graphite : DS::Palette::alabaster);
}

void MascotTile::drawHairline(QPainter& painter) const {
    // Moved inwards by half its width, the line's outer edge falls on the tile's edge.
    painter.strokePath(outline(-0.25), QPen(isDark ? DS::grey(1, 0.14) : DS::grey(0, 0.12), 0.5));
}

FittedInk FittedInk::fit(const MascotAssetProcessor& artwork, MascotCrop crop, QPointF center, qreal box, qreal scale,
                         const QColor& color) {
    // The height is chosen so that the longer side fills the box. In a box of 100, an aspect of 2
    // gives 50 high and 100 wide, an aspect of 0.5 gives 100 high and 50 wide.
    const QImage ink = artwork.ink(crop, qRound(std::min(box / artwork.aspect(crop), box) * scale));
    return ink.isNull() ? FittedInk() : centered(Symbols::tinted(ink, color), center, scale);
}

FittedInk FittedInk::fitOrSymbol(MascotCrop crop, QPointF center, qreal box, qreal scale, const QColor& color) {
    const FittedInk ink = fit(MascotAssetProcessor::shared(), crop, center, box, scale, color);
    return ink.image.isNull() ? centered(Symbols::image("dog", qRound(0.6 * box * scale), color), center, scale) : ink;
}

// The smoothing hint stays set on the caller's painter.
void FittedInk::draw(QPainter& painter) const {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(frame, image);
}
