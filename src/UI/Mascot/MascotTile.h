#pragma once

#include "UI/Mascot/MascotAssetProcessor.h"

#include <QPainterPath>

class QPainter;

/// The rules and the drawing that every tile of the mascot shares, in views and in bitmaps.
struct MascotTile {
    qreal side = 0; ///< In points.
    bool isDark = false;

    qreal cornerRadius() const;
    MascotCrop crop() const { return side >= 56 ? MascotCrop::full : MascotCrop::head; }
    qreal inkBox() const { return side * (side >= 56 ? 0.74 : 0.70); }
    QColor inkColor() const;

    QRectF rect() const { return {0, 0, side, side}; }

    /// The tile's edge, moved outwards by `growth`. It starts at the middle of the right side and runs clockwise.
    QPainterPath outline(qreal growth = 0) const;

    void drawBackground(QPainter& painter) const;
    void drawHairline(QPainter& painter) const;
};

/// A crop in one colour, fitted into a square.
struct FittedInk {
    QImage image; ///< Null without a drawing.
    QRectF frame; ///< In points, on whole pixels.

    static FittedInk fit(const MascotAssetProcessor& artwork, MascotCrop crop, QPointF center, qreal box, qreal scale,
                         const QColor& color);

    /// The same from the shared drawing, and without one a symbol.
    static FittedInk fitOrSymbol(MascotCrop crop, QPointF center, qreal box, qreal scale, const QColor& color);

    void draw(QPainter& painter) const;
};
