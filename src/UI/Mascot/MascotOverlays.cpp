/*
 * Draws the rings, the travelling stroke and the badge that go round or over a tile, in the tile's
 * own points. Each drawing follows from the time or phase passed in, so nothing is remembered
 * between frames. The rings and `margin` share one reach, so changing it moves both.
 */
#include "UI/Mascot/MascotOverlays.h"

#include "UI/Design/DS.h"

namespace {

qreal ringReach(qreal side) {
    return std::max(0.14 * side, 6.0);
}

} // namespace

// The extra point leaves room for the width of the ring's line. A side of 24 gives the minimum
// reach of 6 and a margin of 7.
int MascotOverlays::margin(qreal side) {
    return qCeil(ringReach(side)) + 1;
}

void MascotOverlays::drawListeningRings(QPainter& painter, const MascotTile& tile, double time, double level) {
    // Two rings run half a cycle apart. Each fades to nothing as it reaches its full distance, so
    // its jump back to the tile's edge does not show.
    for (const double lead : {0.0, 0.5}) {
        const double phase = std::fmod(0.9 * time + lead, 1);
        const QColor color = DS::alpha(DS::colors().orange(), (1 - phase) * (0.35 + 0.5 * level));
        painter.strokePath(tile.outline(phase * ringReach(tile.side)), QPen(color, 1));
    }
}

void MascotOverlays::drawPerimeterTraveler(QPainter& painter, const MascotTile& tile, double phase, double length,
                                           const QColor& color) {
    constexpr qreal width = 1.5;
    const QPainterPath path = tile.outline(3);
    const qreal lap = path.length() / width; // Dashes are measured in line widths.
    QPen pen(color, width, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
    // Dash and gap together measure exactly one lap, so a single dash shows. The offset runs
    // backwards to move it forwards: at phase 0.25 it is 0.75 of a lap, and the dash begins a
    // quarter of the way round, at the middle of the bottom side.
    pen.setDashPattern({length * lap, (1 - length) * lap});
    pen.setDashOffset((1 - std::fmod(phase, 1)) * lap);
    painter.strokePath(path, pen);
}

void MascotOverlays::drawSpeakingBadge(QPainter& painter, const MascotTile& tile, double time, double level) {
    const qreal width = std::max(0.4 * tile.side, 12.0);
    const auto centered = [](QPointF center, QSizeF size) {
        return QRectF(center - QPointF(size.width(), size.height()) / 2, size);
    };
    // The badge hangs over the lower right corner. On a side of 40 it is 16 wide and stands out by
    // 4 on the right and 2.8 below.
    const QPointF center(tile.side - width / 4, tile.side - width / 5);
    const QRectF badge = centered(center, {width, 0.75 * width});
    const qreal radius = std::min<qreal>(DS::Radius::pill, badge.height() / 2);
    painter.setBrush(DS::grey(tile.isDark ? 0.2 : 1));
    painter.setPen(QPen(DS::colors().hairline(), 0.5));
    painter.drawRoundedRect(badge, radius, radius);

    const qreal barWidth = std::max(0.11 * width, 1.5);
    painter.setBrush(DS::colors().green());
    painter.setPen(Qt::NoPen);
    for (int bar = 0; bar < 3; ++bar) {
        // Each bar has its own speed and starting point, so they do not move in step. Heights stay
        // between 0.15 and 0.5 of the badge's width for levels from 0 to 1.
        const double swing = std::abs(std::sin((9 + 2.3 * bar) * time + bar));
        const qreal height = 0.5 * width * ((0.4 + 0.6 * level) * 0.7 * swing + 0.3);
        const QPointF offset((bar - 1) * (barWidth + 0.1 * width), 0);
        painter.drawRoundedRect(centered(center + offset, {barWidth, height}), barWidth / 2, barWidth / 2);
    }
}
