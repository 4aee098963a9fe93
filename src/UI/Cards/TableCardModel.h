#pragma once

#include "Support/Observable.h"
#include "Tools/Visuals/VisualSpecs.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

/// One table, for `InteractiveMarkdownTableView`. The card is as tall as all the rows, yet only those near the
/// visible ones get items: the list's entries are a few slots, which are dealt other rows as the card scrolls by.
class TableCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the card that holds the table")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList headers READ headers CONSTANT)
    Q_PROPERTY(bool canPlot READ canPlot CONSTANT)
    Q_PROPERTY(QFont labelFont READ labelFont CONSTANT)
    Q_PROPERTY(QFont valueFont READ valueFont CONSTANT)
    OBSERVABLE_READONLY(int, sortColumnIndex, setSortColumnIndex, -1)
    OBSERVABLE_READONLY(bool, sortAscending, setSortAscending, true)
    OBSERVABLE_READONLY(bool, copiedCSV, setCopiedCSV)
    OBSERVABLE_READONLY(qreal, rowsHeight, setRowsHeight)
    OBSERVABLE(qreal, textWidth, setTextWidth) ///< The room in a cell, beyond which its text takes a second line.

public:
    enum class Plotting { offered, notOffered };

    TableCardModel(ParsedDataTable table, Plotting plotting, QObject* parent = nullptr);

    QString title() const { return m_table.title; }
    QStringList headers() const;
    bool canPlot() const { return m_chart.has_value(); }
    static QFont labelFont();
    static QFont valueFont();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// How far down the rows the visible part begins.
    Q_INVOKABLE void scrollTo(qreal top);
    Q_INVOKABLE void sortBy(int column);
    Q_INVOKABLE void copyCSV();
    Q_INVOKABLE void plot();

Q_SIGNALS:
    void plotRequested(const InteractiveChartSpec& chart);

private:
    void measureRows();
    void placeRows();
    void refreshSlots();

    ParsedDataTable m_table;
    std::optional<InteractiveChartSpec> m_chart;
    QList<qsizetype> m_order;
    QList<qreal> m_heights; ///< In the table's own order.
    QList<qreal> m_tops;    ///< In the sorted order.
    qsizetype m_firstRow = 0;
};
