/*
 * Groups chart points by label and series, works out where each is stacked, and fits an axis with
 * round steps to the result. Stacking bases are recorded once, in the order of the points, so axis
 * only has to read the marks.
 */
#include "UI/Cards/ChartData.h"

#include <QLocale>

namespace {

/// Keeps sums and ranges far from overflowing.
constexpr double largestValue = 1e100;

/// The index of the name, which is appended when it is new.
qsizetype intern(const QString& name, QStringList& names, QHash<QString, qsizetype>& indexes) {
    // A new name yields the list's size, which is the index it gets once appended.
    const qsizetype index = indexes.value(name, names.size());
    if (index == names.size()) {
        indexes.insert(name, index);
        names.append(name);
    }
    return index;
}

} // namespace

ChartAxis ChartAxis::covering(double lowest, double highest) {
    lowest = std::min(lowest, 0.0);
    highest = std::max(highest, 0.0);
    // A range of zero would have no finite logarithm below, so the default axis from 0 to 1 serves
    // instead.
    if (highest - lowest < 1 / largestValue)
        return {};

    // Aims at five steps, then rounds the step up to a round number. For 0 to 1,300 the rough step
    // is 260, the magnitude 100 and the leading part 2.6, so the step is 500 and the axis ends at
    // 1,500.
    const double roughStep = (highest - lowest) / 5;
    const double magnitude = std::pow(10, std::floor(std::log10(roughStep)));
    const double leading = roughStep / magnitude;
    const double step = magnitude * (leading <= 1 ? 1 : leading <= 2 ? 2 : leading <= 5 ? 5 : 10);
    return {std::floor(lowest / step) * step, std::ceil(highest / step) * step, step};
}

QList<double> ChartAxis::ticks() const {
    QList<double> values;
    // Multiplies whole indexes instead of adding up steps, so rounding errors do not gather and
    // zero comes out exactly.
    for (long index = std::lround(lowest / step); index <= std::lround(highest / step); ++index)
        values.append(static_cast<double>(index) * step);
    return values;
}

QString ChartAxis::label(double tick) const {
    const double reach = std::max(highest, -lowest);
    if (tick == 0 || reach >= 1e15 || reach < 1e-3)
        return QString::number(tick, 'g', 3);
    // The unit follows the axis's reach, not the tick, so nonzero labels share it.
    for (const auto& [unit, suffix] : {std::pair{1e12, 'T'}, {1e9, 'B'}, {1e6, 'M'}}) {
        if (reach >= unit)
            return QString::number(tick / unit, 'g', 4) + suffix;
    }
    return QLocale(QLocale::English).toString(tick, 'g', 7);
}

ChartData::ChartData(const QList<ChartPoint>& points) {
    struct Stack {
        double above = 0;
        double below = 0;
    };
    // There can be no more categories than points, so one slot for each point is enough.
    QList<Stack> stacks(points.size());
    QHash<QString, qsizetype> categoryIndexes;
    QHash<QString, qsizetype> seriesIndexes;

    for (const ChartPoint& point : points) {
        if (!std::isfinite(point.value))
            continue;
        const double value = std::clamp(point.value, -largestValue, largestValue);
        const qsizetype category = intern(point.label, categories, categoryIndexes);
        Stack& stack = stacks[category];
        double& end = value < 0 ? stack.below : stack.above;
        // The bases are stored before the value is added. Values 3, -2 and 4 in one category get
        // bar bases 0, 0 and 3, and area bases 0, 3 and 1.
        marks.append({category, intern(point.series, series, seriesIndexes), value, end, stack.above + stack.below});
        end += value;
    }
}

ChartAxis ChartData::axis(ChartKind kind) const {
    double lowest = 0;
    double highest = 0;
    for (const Mark& mark : marks) {
        const double base = kind == ChartKind::bar ? mark.barBase : kind == ChartKind::line ? mark.areaBase : 0;
        // The bare value counts as well, since a line runs at its own value while its area is
        // stacked.
        lowest = std::min({lowest, mark.value, base + mark.value});
        highest = std::max({highest, mark.value, base + mark.value});
    }
    return ChartAxis::covering(lowest, highest);
}
