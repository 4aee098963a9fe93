/*
 * Shows a table of any length through at most 36 list entries, called slots, each placed by its
 * own top and height. Measuring sets a height for each table row, placeRows adds the heights up in
 * sorted order, and scrollTo moves the window of rows that the slots stand for. Sorting permutes
 * m_order alone, so the table and the measured heights stay as they are.
 */
#include "UI/Cards/TableCardModel.h"

#include "Tools/Visuals/InteractiveVisualsService.h"
#include "UI/Design/DS.h"

#include <QClipboard>
#include <QFontMetricsF>

#include <numeric>

namespace {

constexpr qsizetype slotCount = 36; // More rows than the command bar can show.
constexpr qsizetype slotsAbove = 4;
constexpr qsizetype maxColumns = 24; // No text would fit into more. The CSV has them all.
constexpr qreal oneLineHeight = 22;
constexpr qreal twoLineHeight = 37;
constexpr qreal rowSpacing = 2;

enum Role { cellsRole = Qt::UserRole, topRole, heightRole, isShadedRole };

} // namespace

TableCardModel::TableCardModel(ParsedDataTable table, Plotting plotting, QObject* parent)
    : QAbstractListModel(parent),
      m_table(std::move(table)),
      m_order(m_table.rows.size()),
      m_heights(m_table.rows.size(), oneLineHeight) {
    if (plotting == Plotting::offered)
        m_chart = InteractiveVisualsService::chartFromTable(m_table);
    std::iota(m_order.begin(), m_order.end(), 0);
    placeRows();
    connect(this, &TableCardModel::textWidthChanged, this, &TableCardModel::measureRows);
}

QStringList TableCardModel::headers() const {
    return m_table.headers.mid(0, maxColumns);
}

QFont TableCardModel::labelFont() {
    return DS::font(11.5, QFont::Medium);
}

QFont TableCardModel::valueFont() {
    return DS::mono(11);
}

int TableCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(std::min(m_order.size(), slotCount));
}

QVariant TableCardModel::data(const QModelIndex& index, int role) const {
    // A row always has the same slot, so that scrolling changes only the slots that left the view.
    const qsizetype row = m_firstRow + (index.row() + slotCount - m_firstRow % slotCount) % slotCount;
    switch (role) {
    case cellsRole: return m_table.rows[m_order[row]].mid(0, maxColumns);
    case topRole: return m_tops[row];
    case heightRole: return m_heights[m_order[row]];
    case isShadedRole: return row % 2 == 1;
    default: return {};
    }
}

QHash<int, QByteArray> TableCardModel::roleNames() const {
    return {{cellsRole, "cells"}, {topRole, "rowTop"}, {heightRole, "rowHeight"}, {isShadedRole, "isShaded"}};
}

void TableCardModel::scrollTo(qreal top) {
    const qsizetype firstVisible = std::ranges::lower_bound(m_tops, top) - m_tops.begin();
    // One-line rows start 24 apart, so a top of 240 finds row 10 and the slots begin at row 6. The
    // upper limit keeps all slots on existing rows at the table's end.
    const qsizetype first = std::clamp<qsizetype>(firstVisible - slotsAbove, 0, m_order.size() - rowCount());
    if (std::exchange(m_firstRow, first) != first)
        refreshSlots();
}

void TableCardModel::sortBy(int column) {
    // This compares with the old column, so it must come before the new one is set. Another column
    // starts ascending, and the same one flips.
    setSortAscending(column != m_sortColumnIndex || !m_sortAscending);
    setSortColumnIndex(column);
    m_order = m_table.rowOrder(column, m_sortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    placeRows();
}

void TableCardModel::copyCSV() {
    const QString csv = m_table.csvString();
    QGuiApplication::clipboard()->setText(csv);
    // Reading the clipboard back tells whether the text really arrived.
    setCopiedCSV(QGuiApplication::clipboard()->text() == csv);
}

void TableCardModel::plot() {
    if (m_chart)
        Q_EMIT plotRequested(*m_chart);
}

void TableCardModel::measureRows() {
    if (m_textWidth <= 0)
        return;
    const QFontMetricsF label(labelFont());
    const QFontMetricsF value(valueFont());
    // The font's height serves as a generous width for one character, so short texts skip the
    // costly measuring.
    const qreal widestCharacter = label.height();
    const auto wraps = [&](const QString& text, const QFontMetricsF& metrics) {
        return static_cast<qreal>(text.size()) * widestCharacter > m_textWidth &&
               metrics.horizontalAdvance(text) > m_textWidth;
    };

    for (qsizetype row = 0; row < m_table.rows.size(); ++row) {
        const QStringList& cells = m_table.rows.at(row);
        bool hasTwoLines = false;
        for (qsizetype column = 0; column < cells.size() && !hasTwoLines; ++column)
            hasTwoLines = wraps(cells[column], column == 0 ? label : value);
        m_heights[row] = hasTwoLines ? twoLineHeight : oneLineHeight;
    }
    placeRows();
}

void TableCardModel::placeRows() {
    m_tops.clear();
    qreal top = 0;
    for (const qsizetype row : std::as_const(m_order)) {
        m_tops.append(top);
        top += m_heights[row] + rowSpacing;
    }
    // No gap follows the last row: three one-line rows start at 0, 24 and 48 and take up 70.
    setRowsHeight(top - rowSpacing);
    refreshSlots();
}

void TableCardModel::refreshSlots() {
    // The number of slots is fixed after construction, so changed data is all that views need to
    // hear of.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}
