/*
 * Draws a row of rounded bars whose heights combine the level, a fixed arch over the row and a
 * wobble driven by the shared clock. The clock runs for it while it is active; at rest the bars
 * have one low height.
 */
#include "UI/Design/WaveformView.h"

#include "UI/Design/DS.h"

#include <numbers>

WaveformView::WaveformView(QQuickItem* parent) : PaintedItem(parent) {
    repaintOn(this, &WaveformView::levelChanged, &WaveformView::colorChanged, &WaveformView::barCountChanged,
              &WaveformView::activeChanged);
    connect(this, &WaveformView::activeChanged, this, [this] { setAnimated(m_active); });
    setImplicitSize(120, 14);
}

// An arch from 0 at the outer bars to 1 in the middle. A single bar would divide by zero, so it
// counts as the middle.
qreal WaveformView::envelope(int index) const {
    return m_barCount > 1 ? std::sin(index * std::numbers::pi / (m_barCount - 1)) : 1;
}

QRectF WaveformView::bar(int index, double time) const {
    constexpr qreal gap = 2;
    const qreal barWidth = std::max((width() - gap * (m_barCount - 1)) / m_barCount, 2.0);
    const qreal wobble = std::abs(std::sin(6 * time + 0.55 * index) * std::cos(2.3 * time + 0.21 * index));
    // With a level from 0 to 1 the share stays within 1: a middle bar at full level and wobble
    // gets 1, an outer bar in silence 0.35 * 0.12 = 0.042.
    const qreal share =
        m_active ? (0.65 * envelope(index) + 0.35) * (0.88 * m_level * (0.65 * wobble + 0.35) + 0.12) : 0.08;
    // No lower than wide, so the shortest bar is a dot.
    const qreal barHeight = std::max(share * height(), barWidth);
    return {(barWidth + gap) * index, (height() - barHeight) / 2, barWidth, barHeight};
}

void WaveformView::paint(QPainter* painter) {
    const double time = clock();
    painter->setPen(Qt::NoPen);
    for (int index = 0; index < m_barCount; ++index) {
        const QRectF rect = bar(index, time);
        painter->setBrush(DS::alpha(m_color, 0.5 * envelope(index) + 0.5));
        painter->drawRoundedRect(rect, rect.width() / 2, rect.width() / 2);
    }
}
