#pragma once

#include "Tools/Visuals/VisualSpecs.h"

/// A value axis with round ticks that includes zero.
struct ChartAxis {
    double lowest = 0;
    double highest = 1;
    double step = 1;

    static ChartAxis covering(double lowest, double highest);

    QList<double> ticks() const;
    /// "1,500", "0.25", "40M".
    QString label(double tick) const;
    /// From 0 at the bottom to 1 at the top.
    double fraction(double value) const { return (value - lowest) / (highest - lowest); }
};

/// A chart's points, grouped and stacked for drawing.
struct ChartData {
    struct Mark {
        qsizetype category = 0;
        qsizetype series = 0;
        double value = 0;
        double barBase = 0;  ///< Positive bars stack upwards from zero, and negative ones downwards.
        double areaBase = 0; ///< The sum of the earlier values of its category.
    };

    ChartData() = default;
    explicit ChartData(const QList<ChartPoint>& points);

    ChartAxis axis(ChartKind kind) const;

    QStringList categories; ///< In the order of their first points, as are the series.
    QStringList series;
    QList<Mark> marks;
};
