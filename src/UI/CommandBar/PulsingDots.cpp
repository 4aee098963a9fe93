/*
 * Paints three dots in a row, each with an opacity computed from the shared animation clock or a
 * fixed one while motion is held still.
 */
#include "UI/CommandBar/PulsingDots.h"

#include "UI/Design/DS.h"

PulsingDots::PulsingDots() {
    setImplicitSize(3 * diameter + 2 * spacing, diameter);
    repaintOn(this, &PulsingDots::colorChanged);
    setAnimated(true, 15); // A wave a little slower than one a second.
}

qreal PulsingDots::opacity(int dot, double time, bool isStill) {
    // Runs from 0.3 to 1.0. Each dot trails the one to its left by 0.8 / 5 = 0.16 seconds.
    return isStill ? 0.65 : 0.3 + 0.35 * (std::sin(5 * time - 0.8 * dot) + 1);
}

void PulsingDots::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const qreal top = (height() - diameter) / 2;
    for (int dot = 0; dot < 3; ++dot) {
        painter->setBrush(DS::alpha(m_color, opacity(dot, clock(), isHeldStill())));
        painter->drawEllipse(QRectF(dot * (diameter + spacing), top, diameter, diameter));
    }
}
