/*
 * Turns a parsed table into CSV text, works out the order of its rows for a sorted view, and names
 * the preset models. Sorting moves indexes and leaves the rows as they are.
 */
#include "Tools/Visuals/VisualSpecs.h"

#include "Tools/Visuals/WrittenNumbers.h"

#include <QCollator>

#include <numeric>

namespace {

QString csvLine(QStringList cells) {
    // The quotes keep commas and line breaks inside their cell, and a quote within is doubled: say
    // "hi" becomes "say ""hi""".
    for (QString& cell : cells)
        cell = '"' + cell.replace('"', "\"\"") + '"';
    return cells.join(',');
}

struct SortKey {
    std::optional<double> number;
    QString text;
};

} // namespace

QString ParsedDataTable::csvString() const {
    QStringList lines{csvLine(headers)};
    for (const QStringList& row : rows)
        lines.append(csvLine(row));
    return lines.join('\n');
}

QList<qsizetype> ParsedDataTable::rowOrder(qsizetype column, Qt::SortOrder order) const {
    // Keys are made once per row, as parsing and case folding in each comparison would repeat the
    // work. A column out of range reads as empty text in every row, which keeps the original
    // order.
    std::vector<SortKey> keys;
    for (const QStringList& row : rows)
        keys.push_back({WrittenNumbers::whole(row.value(column)), row.value(column).toCaseFolded()});

    // Comparing a number with a word as text would give no consistent order: 2 < 10 < 1a < 2.
    const QCollator collator;
    const auto compare = [&collator](const SortKey& a, const SortKey& b) -> std::partial_ordering {
        if (a.number && b.number)
            return *a.number <=> *b.number;
        // Just one of the two is a number here. The swapped operands put it first: for a = 5 and b
        // = "x" this compares false with true, which is less. Descending order swaps the keys, so
        // words then lead.
        if (a.number || b.number)
            return b.number.has_value() <=> a.number.has_value();
        return collator.compare(a.text, b.text) <=> 0;
    };

    QList<qsizetype> indexes(rows.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::ranges::sort(indexes, [&](qsizetype a, qsizetype b) {
        const auto ranking = order == Qt::AscendingOrder ? compare(keys[a], keys[b]) : compare(keys[b], keys[a]);
        // std::ranges::sort is not stable, so the index settles ties, and it does so upwards in
        // both directions.
        return ranking == 0 ? a < b : ranking < 0;
    });
    return indexes;
}

QString sceneTitle(Preset3DModelKind preset) {
    static constexpr std::array titles{
        "3D Orbital Rocket & Thrusters",
        "3D Velmora Mascot Sculpture",
        "3D Molecular DNA Double Helix",
        "3D Heliocentric Solar System",
        "3D Aerodynamic Concept Coupe",
        "3D Parametric Glass Pavilion & Tower",
        "3D Harmonic Wave Surface z = f(x,y)",
        "3D Parametric Torus Knot Manifold",
        "3D Autonomous Mecha Bot",
    };
    // Guards the count, not the order, which must follow the enumerators.
    static_assert(titles.size() == rawValues(Preset3DModelKind{}).size());
    return titles.at(std::to_underlying(preset));
}
