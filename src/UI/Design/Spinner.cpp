/*
 * Draws a faint full ring with a stronger arc over it, and turns both by the shared clock, so
 * spinners on screen together point the same way.
 */
#include "UI/Design/Spinner.h"

#include "UI/Design/DS.h"

Spinner::Spinner(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &Spinner::colorChanged);
    const auto fit = [this] { setImplicitSize(m_size, m_size); };
    connect(this, &Spinner::sizeChanged, this, fit);
    fit();
    setAnimated(true);
}

void Spinner::paint(QPainter* painter) {
    const QColor color = m_color.isValid() ? m_color : DS::colors().secondary();
    const qreal diameter = std::min(width(), height());
    const qreal stroke = std::max(1.5, diameter / 8);
    // Half the stroke and another half pixel stay inside the edge: 14 across gives a stroke of
    // 1.75 and a radius of 5.625.
    const qreal radius = (diameter - stroke) / 2 - 0.5;
    const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
    painter->translate(boundingRect().center());
    painter->rotate(std::fmod(clock() * 400, 360));
    painter->setPen(QPen(DS::alpha(color, 0.25), stroke));
    painter->drawEllipse(ring);
    painter->setPen(QPen(color, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, so this is 100 degrees.
    painter->drawArc(ring, 0, 100 * 16);
}
