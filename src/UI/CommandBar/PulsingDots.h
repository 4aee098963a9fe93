#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// Three dots whose opacity runs as a wave from left to right, painted as one small picture: the wave is slow, and
/// each frame repaints only this item.
class PulsingDots : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QColor, color, setColor)

public:
    static constexpr qreal diameter = 5;
    static constexpr qreal spacing = 4;

    PulsingDots();
    void paint(QPainter* painter) override;

    /// Of dot 0, 1 or 2 at the clock's time; 0.65 while motion is held still.
    static qreal opacity(int dot, double time, bool isStill);
};
