/*
 * Holds what the chart card shows, from the grouped data to the table below it. A new spec is
 * announced by chartChanged, while selectionChanged covers the chip and the pointer, whose label
 * goes before the chip's. Both signals follow a new spec, as it can change the readout too.
 */
#pragma once

#include "Support/Observable.h"
#include "UI/Cards/ChartData.h"
#include "UI/Cards/TableCardModel.h"

class AppState;

/// The turn's chart, for `InteractiveChartStudioCard`. What the user chose stays when another chart replaces it.
class ChartCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    OBSERVABLE_READONLY(bool, isPresent, setPresent)
    OBSERVABLE_READONLY(QString, selectedKind, setSelectedKind, rawValue(ChartKind::bar))
    OBSERVABLE_READONLY(TableCardModel*, table, setTable) ///< Null while it is hidden.
    Q_PROPERTY(QVariantMap kindSymbols READ kindSymbols CONSTANT)
    Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY chartChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY chartChanged)
    Q_PROPERTY(QStringList labels READ labels NOTIFY chartChanged)
    Q_PROPERTY(bool hasTable READ hasTable NOTIFY chartChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QString readout READ readout NOTIFY selectionChanged)

public:
    explicit ChartCardModel(const AppState& state);

    static QStringList kinds();
    static QVariantMap kindSymbols();

    // Refers to the model's own data, which the next chart overwrites.
    const ChartData& chart() const { return m_data; }
    ChartKind kind() const;
    QString title() const { return m_spec.title; }
    QString subtitle() const { return m_spec.subtitle; }
    bool hasTable() const { return m_spec.sourceTable.has_value(); }

    /// One for each chip, sorted.
    QStringList labels() const { return m_labels; }
    /// The label under the pointer, or else that of the selected chip.
    std::optional<QString> hoveredLabel() const { return m_pointedLabel ? m_pointedLabel : m_selectedLabel; }
    // Counts in the sorted labels, not in the order of the chart's categories.
    int selectedIndex() const;
    QString readout() const;

    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void toggleLabel(const QString& label);
    Q_INVOKABLE void toggleTable();
    // Passing no label brings the selected chip back into the readout.
    void pointAt(const std::optional<QString>& label);

Q_SIGNALS:
    void chartChanged();
    void selectionChanged();

private:
    void follow(const std::optional<InteractiveChartSpec>& chart);
    void refreshTable();

    InteractiveChartSpec m_spec;
    ChartData m_data;
    QStringList m_labels;
    // Kept as text, not as an index, so that it still fits when another chart has the label in a
    // different place.
    std::optional<QString> m_selectedLabel;
    std::optional<QString> m_pointedLabel;
    // While set, a replacement chart leaves the kind alone.
    bool m_hasChosenKind = false;
    // Holds the user's wish even if the chart has no source table, in which case the table stays
    // null.
    bool m_showTableBelow = false;
};
