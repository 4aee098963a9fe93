/*
 * Paints a faint full circle and, while active, an accent arc over it whose length follows the
 * progress.
 */
#include "UI/Settings/PlaybackProgressRing.h"

#include "UI/Design/DS.h"

#include <QPainter>

PlaybackProgressRing::PlaybackProgressRing(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &PlaybackProgressRing::progressChanged, &PlaybackProgressRing::isActiveChanged);
    setImplicitSize(16, 16);
}

void PlaybackProgressRing::paint(QPainter* painter) {
    constexpr qreal stroke = 2;
    // The pen is centred on its path, so half the stroke lies outside it: a 16 by 16 item gives a
    // radius of 7 and an outer edge at 8.
    const qreal radius = (std::min(width(), height()) - stroke) / 2;
    const QRectF ring(-radius, -radius, 2 * radius, 2 * radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(boundingRect().center());
    painter->setPen(QPen(DS::alpha(DS::colors().primary(), 0.14), stroke));
    painter->drawEllipse(ring);
    if (!m_isActive)
        return;
    // Even at the start a dot of the arc shows that the sample is playing.
    const qreal share = std::clamp(m_progress, 0.04, 1.0);
    painter->setPen(QPen(DS::colors().accent(), stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: 90 * 16
    // is the top, and a negative span runs clockwise. A progress of 0.25 gives -1440, a quarter
    // turn.
    painter->drawArc(ring, 90 * 16, -static_cast<int>(share * 360 * 16));
}
