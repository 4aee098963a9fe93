#pragma once

#include "UI/Cards/ChartData.h"

#include <QFontMetricsF>
#include <QRectF>

class QPainter;

/// Lays out and draws one kind of a chart, with its axes and its legend.
class ChartPainter {
public:
    ChartPainter(const ChartData& data, ChartKind kind, QSizeF size);

    void paint(QPainter& painter, const std::optional<QString>& selectedLabel) const;

    /// The category whose column holds the point. A donut has no columns.
    std::optional<QString> labelAt(QPointF point) const;

private:
    using Selection = std::optional<qsizetype>; ///< A category, or -1 for one that this chart lacks.

    qreal columnWidth() const;
    QPointF place(qsizetype category, double value) const;
    /// With so many marks, curves and rounded corners would not show and would take long to draw.
    bool isDense() const;

    void paintAxes(QPainter& painter) const;
    void paintBars(QPainter& painter, Selection selection) const;
    void paintLines(QPainter& painter) const;
    void paintSymbols(QPainter& painter, Selection selection, qreal area, qreal selectedArea) const;
    void paintDonut(QPainter& painter) const;
    void paintLegend(QPainter& painter, const QStringList& names) const;

    const ChartData& m_data;
    ChartKind m_kind;
    QSizeF m_size;
    ChartAxis m_axis;
    QFontMetricsF m_metrics;
    QRectF m_plot;
};
