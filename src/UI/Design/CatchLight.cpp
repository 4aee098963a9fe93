/*
 * Strokes a rounded outline with a vertical gradient that runs from the set strength to clear at
 * the item's bottom.
 */
#include "UI/Design/CatchLight.h"

#include "UI/Design/DS.h"

CatchLight::CatchLight(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &CatchLight::radiusChanged, &CatchLight::strengthChanged);
}

void CatchLight::paint(QPainter* painter) {
    constexpr qreal inset = 0.75;
    QLinearGradient fade(0, 0, 0, height());
    fade.setStops({{0, DS::grey(1, m_strength)}, {1, DS::grey(1, 0)}});
    painter->setPen(QPen(fade, 0.5));
    // The outline reaches two radii below the item, so its lower corners and bottom edge fall
    // where the gradient is clear.
    painter->drawRoundedRect(boundingRect().adjusted(inset, inset, -inset, 2 * m_radius), m_radius - inset,
                             m_radius - inset);
}
