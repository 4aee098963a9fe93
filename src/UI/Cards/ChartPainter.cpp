/*
 * Draws a chart into a given size. The constructor fits the axis and sets aside room for the tick
 * labels on the right and for category labels and legend below; what remains is the plot. paint
 * then draws the legend, the axes and the marks, with place turning a category and a value into a
 * position. The donut has no axes and is laid out round its own centre. labelAt goes the other
 * way, from a pointer position to a category.
 */
#include "UI/Cards/ChartPainter.h"

#include "UI/Design/DS.h"

#include <QPainterPath>
#include <QtMath>

namespace {

constexpr qreal lineOfText = 16;
constexpr qreal cornerRadius = 4;

QFont labelFont() {
    return DS::font(10);
}

/// The colours come round again, paler.
QColor paletteColor(qsizetype index) {
    const ColorTokens colors = DS::colors();
    const std::array palette{colors.blue(), colors.green(), colors.orange(), colors.purple(),
                             colors.red(),  colors.teal(),  colors.yellow(), colors.gray()};
    const QColor color = palette.at(index % palette.size());
    // Eight full colours are followed by eight pale ones, and then the full ones return: index 9
    // is a paler green, index 16 plain blue.
    if (index / palette.size() % 2 == 0)
        return color;
    return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), 0.76F);
}

/// A Catmull-Rom spline through the points, flattened where it would swing beyond them and show values that are not
/// there.
QPainterPath spline(const QPolygonF& points) {
    // The points must not be empty, since the path starts at the first one. A single point gives a
    // path without any curve.
    QPainterPath path(points.first());
    const auto slopeAfter = [&points](qsizetype index) {
        // At either end there is a chord on one side only, and clamping uses it for both.
        index = std::clamp<qsizetype>(index, 0, points.size() - 2);
        const QPointF chord = points[index + 1] - points[index];
        return chord.x() == 0 ? 0 : chord.y() / chord.x();
    };
    const auto tangent = [&slopeAfter](qsizetype index, qreal run) {
        const qreal before = slopeAfter(index - 1);
        const qreal after = slopeAfter(index);
        // Where the slopes before and after differ in sign the limit is 0, so peaks and dips stay
        // level. Otherwise the tangent is held to three times the gentler slope: slopes of 1 and 9
        // average 5 but give 3.
        const qreal limit = before * after > 0 ? 3 * std::min(std::abs(before), std::abs(after)) : 0;
        // A third of the run is how far a Bezier control point lies from its end point.
        return QPointF(1, std::clamp((before + after) / 2, -limit, limit)) * run / 3;
    };
    for (qsizetype index = 1; index < points.size(); ++index) {
        const qreal run = points[index].x() - points[index - 1].x();
        path.cubicTo(points[index - 1] + tangent(index - 1, run), points[index] - tangent(index, run), points[index]);
    }
    return path;
}

/// A part of a ring round the origin, with its four sides moved in by `inset` and its ends by `gap` more. Angles are
/// degrees clockwise from the top.
QPainterPath sector(qreal inner, qreal outer, qreal start, qreal sweep, qreal inset, qreal gap) {
    QPainterPath path;
    const auto addArc = [&](qreal radius, bool isClockwise) {
        // Turns a sideways distance into an angle at this radius. The angle is larger on the inner
        // arc, which keeps the trimmed ends parallel to the untrimmed ones. Half the sweep is the
        // most that can go, so an arc never runs backwards.
        const qreal trim = std::min(qRadiansToDegrees(std::asin((inset + gap) / radius)), sweep / 2);
        // Qt counts angles anticlockwise from three o'clock. With start 0, sweep 90 and no trim,
        // the outer arc runs from 90 to 0 degrees and the inner one from 0 back to 90.
        const qreal from = 90 - start - (isClockwise ? trim : sweep - trim);
        const QRectF circle(-radius, -radius, 2 * radius, 2 * radius);
        // Only the first arc moves to its start. The second is joined to it by the line that arcTo
        // adds, which forms one end of the sector; closing the path forms the other.
        if (isClockwise)
            path.arcMoveTo(circle, from);
        path.arcTo(circle, from, (sweep - 2 * trim) * (isClockwise ? -1 : 1));
    };
    addArc(outer - inset, true);
    addArc(inner + inset, false);
    path.closeSubpath();
    return path;
}

} // namespace

ChartPainter::ChartPainter(const ChartData& data, ChartKind kind, QSizeF size)
    : m_data(data), m_kind(kind), m_size(size), m_axis(data.axis(kind)), m_metrics(labelFont()) {
    qreal axisWidth = 0;
    for (const double tick : m_axis.ticks())
        axisWidth = std::max(axisWidth, m_metrics.horizontalAdvance(m_axis.label(tick)));
    // The half line at the top is for the highest tick's label, which is centred on its grid line.
    // Below, one line holds the category labels and one the legend.
    m_plot = QRectF({}, size).adjusted(0, lineOfText / 2, -std::ceil(axisWidth) - 8, -2 * lineOfText - 4);
}

void ChartPainter::paint(QPainter& painter, const std::optional<QString>& selectedLabel) const {
    // A size that the margins use up leaves nothing to draw. This holds for the donut too,
    // although it is not laid out in the plot.
    if (m_plot.isEmpty())
        return;
    const Selection selection = selectedLabel ? Selection(m_data.categories.indexOf(*selectedLabel)) : std::nullopt;
    painter.setFont(labelFont());
    painter.setRenderHint(QPainter::Antialiasing);
    // The names have to match the colours: a donut colours its sectors by category, the other
    // kinds colour by series.
    paintLegend(painter, m_kind == ChartKind::donut ? m_data.categories : m_data.series);
    if (m_kind != ChartKind::donut)
        paintAxes(painter);

    switch (m_kind) {
    case ChartKind::bar: paintBars(painter, selection); break;
    case ChartKind::line:
        paintLines(painter);
        // On a dense line the ordinary symbols have area 0 and are skipped, while those of the
        // selected category still show.
        paintSymbols(painter, selection, isDense() ? 0 : 36, 75);
        break;
    case ChartKind::scatter: paintSymbols(painter, selection, isDense() ? 8 : 55, 95); break;
    case ChartKind::donut: paintDonut(painter); break;
    }
}

std::optional<QString> ChartPainter::labelAt(QPointF point) const {
    if (m_kind == ChartKind::donut || m_data.categories.isEmpty() || !m_plot.contains(point))
        return std::nullopt;
    const auto category = static_cast<qsizetype>((point.x() - m_plot.left()) / columnWidth());
    // The cast rounds down. On the plot's right edge the division gives the number of categories,
    // which is brought back to the last one.
    return m_data.categories[std::min(category, m_data.categories.size() - 1)];
}

qreal ChartPainter::columnWidth() const {
    // An empty chart counts as one column, so nothing divides by zero.
    return m_plot.width() / static_cast<qreal>(std::max<qsizetype>(m_data.categories.size(), 1));
}

QPointF ChartPainter::place(qsizetype category, double value) const {
    // Aims at the middle of the column: with 4 categories across 200 units, category 1 lies 75
    // from the left. Painter coordinates grow downwards, so the height is taken off the bottom.
    return {m_plot.left() + (static_cast<qreal>(category) + 0.5) * columnWidth(),
            m_plot.bottom() - m_axis.fraction(value) * m_plot.height()};
}

bool ChartPainter::isDense() const {
    // Turns on plainer drawing, with square bars, straight lines and smaller symbols, for many
    // marks or for narrow columns.
    return m_data.marks.size() > 240 || columnWidth() < 6;
}

void ChartPainter::paintAxes(QPainter& painter) const {
    const ColorTokens colors = DS::colors();
    painter.setPen(colors.secondary());
    for (const double tick : m_axis.ticks()) {
        // Whole coordinates keep antialiasing from spreading the thin line over two rows.
        const qreal y = std::round(place(0, tick).y());
        painter.fillRect(QRectF(m_plot.left(), y, m_plot.width(), 1),
                         tick == 0 ? DS::alpha(colors.primary(), 0.28) : colors.separator());
        painter.drawText(QRectF(m_plot.right() + 6, y - lineOfText / 2, m_size.width(), lineOfText), Qt::AlignVCenter,
                         m_axis.label(tick));
    }

    // Where the columns are too narrow for the start of their labels, only some are labeled.
    const QStringList& labels = m_data.categories;
    qreal widest = 0;
    // Measures at most the first and last twelve labels, so a long list adds no work here. A list
    // shorter than twelve is taken whole both times, which does not change the maximum.
    for (const QString& label : labels.mid(0, 12) + labels.mid(labels.size() - 12))
        widest = std::max(widest, m_metrics.horizontalAdvance(label));
    // Labels that are 40 wide need 48 with their margin. Over columns of 20 that makes a stride of
    // 3, and each drawn label has a room of 60.
    const auto stride = std::max(1, qCeil((std::min(widest, 52.0) + 8) / columnWidth()));
    const qreal room = stride * columnWidth();
    // Starting half a stride in keeps the first box from reaching past the plot's left edge.
    for (qsizetype category = stride / 2; category < labels.size(); category += stride) {
        const QRectF box(place(category, 0).x() - room / 2, m_plot.bottom() + 2, room, lineOfText);
        if (box.right() <= m_size.width())
            painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine,
                             m_metrics.elidedText(labels[category], Qt::ElideRight, room - 4));
    }
}

void ChartPainter::paintBars(QPainter& painter, Selection selection) const {
    // Dense bars fill their columns without gaps; others take up 70 percent, to a width of 96 at
    // most.
    const qreal halfWidth = isDense() ? columnWidth() / 2 : std::min(columnWidth() * 0.35, 48.0);
    painter.setPen(Qt::NoPen);
    for (const ChartData::Mark& mark : m_data.marks) {
        const QPointF side(halfWidth, 0);
        // A positive value ends above its base, which gives the rectangle a negative height until
        // it is normalized.
        const QRectF bar =
            QRectF(place(mark.category, mark.barBase) - side, place(mark.category, mark.barBase + mark.value) + side)
                .normalized();
        const QColor color = DS::alpha(paletteColor(mark.series), !selection || selection == mark.category ? 1 : 0.55);
        if (isDense()) {
            painter.fillRect(bar, color);
        } else {
            // A low or narrow bar gets a smaller radius, never more than half its height.
            const qreal radius = std::min({cornerRadius, halfWidth, bar.height() / 2});
            painter.setBrush(color);
            painter.drawRoundedRect(bar, radius, radius);
        }
    }
}

void ChartPainter::paintLines(QPainter& painter) const {
    struct Curves {
        QPolygonF line, areaTop, areaBottom;
    };
    QList<Curves> allCurves(m_data.series.size());
    auto marks = m_data.marks;
    // Sorts a copy by category, so that each curve runs from left to right whatever the order of
    // the points. The stacking bases were fixed earlier and stay as they are.
    std::ranges::sort(marks, {}, [](const ChartData::Mark& mark) { return std::pair(mark.category, mark.value); });
    for (const ChartData::Mark& mark : std::as_const(marks)) {
        Curves& curves = allCurves[mark.series];
        curves.line << place(mark.category, mark.value);
        curves.areaTop << place(mark.category, mark.areaBase + mark.value);
        curves.areaBottom << place(mark.category, mark.areaBase);
    }

    // Areas are drawn in a pass of their own, so that none of them covers another series' line. A
    // series exists only through a mark, so each curve has the point that spline needs.
    for (qsizetype series = 0; const Curves& curves : std::as_const(allCurves)) {
        const QColor color = DS::alpha(paletteColor(series++), 0.16);
        if (isDense()) {
            const QPointF side(columnWidth() / 2, 0);
            for (qsizetype index = 0; index < curves.line.size(); ++index)
                painter.fillRect(QRectF(curves.areaTop[index] - side, curves.areaBottom[index] + side).normalized(),
                                 color);
        } else {
            QPainterPath area = spline(curves.areaTop);
            // The lower edge is run backwards, so that it carries on from the right end of the
            // upper one and the two enclose the area.
            area.connectPath(spline(curves.areaBottom).toReversed());
            painter.fillPath(area, color);
        }
    }
    for (qsizetype series = 0; const Curves& curves : std::as_const(allCurves)) {
        // A pen of width 0 is cosmetic in Qt: one pixel wide at any scale.
        painter.setPen(QPen(paletteColor(series++), isDense() ? 0 : 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (isDense())
            painter.drawPolyline(curves.line);
        else
            painter.strokePath(spline(curves.line), painter.pen());
    }
}

void ChartPainter::paintSymbols(QPainter& painter, Selection selection, qreal area, qreal selectedArea) const {
    painter.setPen(Qt::NoPen);
    for (const ChartData::Mark& mark : m_data.marks) {
        // Sizes are given as areas: 55 makes a radius of about 4.2, and 95 one of about 5.5.
        const qreal radius = std::sqrt((selection == mark.category ? selectedArea : area) / M_PI);
        if (radius == 0)
            continue;
        painter.setBrush(paletteColor(mark.series));
        painter.drawEllipse(place(mark.category, mark.value), radius, radius);
    }
}

void ChartPainter::paintDonut(QPainter& painter) const {
    // Negative values count by their size, so 3 and -1 take 270 and 90 degrees. The least share of
    // 0.01 gives zeros a sliver and keeps the total above zero when there are marks.
    const auto share = [](const ChartData::Mark& mark) { return std::max(std::abs(mark.value), 0.01); };
    double total = 0;
    for (const ChartData::Mark& mark : m_data.marks)
        total += share(mark);

    const qreal outer = (m_size.height() - lineOfText - 6) / 2;
    const qreal inner = 0.56 * outer;
    // Moves the origin to the ring's centre, where sector expects it, and does not move it back.
    // Anything placed by the usual coordinates, such as the legend, has to be painted before.
    painter.translate(m_size.width() / 2, outer);
    qreal start = 0;
    for (const ChartData::Mark& mark : m_data.marks) {
        const qreal sweep = 360 * share(mark) / total;
        // A round-jointed outline gives back what the inset took, with rounded corners. A thin sector has less of both.
        const qreal halfWidth = qDegreesToRadians(sweep) * inner / 2;
        const qreal gap = isDense() ? 0 : std::min(0.75, halfWidth / 3);
        // With half a width of 3 at the inner edge, the gap is 0.75 and the inset 2.25; with 30,
        // they are 0.75 and the full 4.
        const qreal inset = isDense() ? 0 : std::min(cornerRadius, halfWidth - gap);
        const QColor color = paletteColor(mark.category);
        painter.setBrush(color);
        painter.setPen(inset > 0 ? QPen(color, 2 * inset, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                 : QPen(Qt::NoPen));
        painter.drawPath(sector(inner, outer, start, sweep, inset, gap));
        start += sweep;
    }
}

void ChartPainter::paintLegend(QPainter& painter, const QStringList& names) const {
    constexpr qreal dotRoom = 12;
    constexpr qreal spacing = 10;
    constexpr qreal roomForRest = 64;
    // The space still free in the legend's line; its left edge moves on past each entry.
    QRectF entry(0, m_size.height() - lineOfText, m_size.width(), lineOfText);
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString name = m_metrics.elidedText(names[index], Qt::ElideRight, 150);
        const qreal width = dotRoom + m_metrics.horizontalAdvance(name);
        painter.setPen(DS::colors().secondary());
        // An entry with others after it must leave 64 for the closing note. With 150 free, one
        // that is 90 wide fits as the last but not before another.
        if (width + (index + 1 < names.size() ? roomForRest : 0) > entry.width()) {
            // Counts this name and those after it: stopping at index 3 of 5 names gives "+2 more".
            painter.drawText(entry, Qt::AlignVCenter, QString("+%1 more").arg(names.size() - index));
            return;
        }
        painter.drawText(entry.adjusted(dotRoom, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, name);
        painter.setPen(Qt::NoPen);
        painter.setBrush(paletteColor(index));
        painter.drawEllipse(QPointF(entry.left() + 4, entry.center().y()), 4, 4);
        entry.setLeft(std::round(entry.left() + width + spacing));
    }
}
