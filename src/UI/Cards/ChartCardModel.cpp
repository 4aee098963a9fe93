/*
 * Follows the turn's chart in the app state and turns its spec into grouped data, sorted labels
 * and an optional table. The user's choice of kind, label and table lives on from one chart to the
 * next, until the state has no chart.
 */
#include "UI/Cards/ChartCardModel.h"

#include "Pipeline/AppState.h"
#include "Support/Text.h"

ChartCardModel::ChartCardModel(const AppState& state) {
    connect(&state, &AppState::interactiveChartChanged, this, [this, &state] { follow(state.interactiveChart()); });
    follow(state.interactiveChart());
}

QStringList ChartCardModel::kinds() {
    constexpr auto names = rawValues(ChartKind{});
    return {names.begin(), names.end()};
}

QVariantMap ChartCardModel::kindSymbols() {
    return {{rawValue(ChartKind::bar), "chart.bar.fill"},
            {rawValue(ChartKind::line), "chart.xyaxis.line"},
            {rawValue(ChartKind::scatter), "chart.dots.scatter"},
            {rawValue(ChartKind::donut), "chart.pie.fill"}};
}

ChartKind ChartCardModel::kind() const {
    return fromRawValue<ChartKind>(m_selectedKind).value_or(ChartKind::bar);
}

int ChartCardModel::selectedIndex() const {
    // Also -1 when the kept label does not occur in the current chart.
    return m_selectedLabel ? static_cast<int>(m_labels.indexOf(*m_selectedLabel)) : -1;
}

QString ChartCardModel::readout() const {
    const auto label = hoveredLabel();
    // Several points may share a label; the first is read out. No label and no match both end at
    // end(), which gives an empty readout.
    const auto point = label ? std::ranges::find(m_spec.points, *label, &ChartPoint::label) : m_spec.points.end();
    if (point == m_spec.points.end())
        return {};
    return point->label + ": " + Text::fixed(point->value, 1) + " (" + point->secondaryNote + ")";
}

void ChartCardModel::chooseKind(const QString& kind) {
    m_hasChosenKind = true;
    setSelectedKind(kind);
}

void ChartCardModel::toggleLabel(const QString& label) {
    m_selectedLabel = m_selectedLabel == label ? std::nullopt : std::optional(label);
    Q_EMIT selectionChanged();
}

void ChartCardModel::pointAt(const std::optional<QString>& label) {
    // exchange stores the new label and yields the old one, so pointing at the same label again
    // emits nothing.
    if (std::exchange(m_pointedLabel, label) != label)
        Q_EMIT selectionChanged();
}

void ChartCardModel::toggleTable() {
    m_showTableBelow = !m_showTableBelow;
    refreshTable();
}

void ChartCardModel::follow(const std::optional<InteractiveChartSpec>& chart) {
    if (!chart) {
        m_selectedLabel.reset();
        m_hasChosenKind = m_showTableBelow = false;
    } else if (!m_isPresent || (!m_hasChosenKind && !chart->sourceTable)) { // A reply's chart block names its kind.
        // A first chart sets its own kind. A replacement does so only if the user has not chosen
        // one and it has no source table.
        setSelectedKind(rawValue(chart->defaultKind));
    }
    m_spec = chart.value_or(InteractiveChartSpec());
    m_data = ChartData(m_spec.points);
    m_labels = m_data.categories;
    m_labels.sort();
    m_pointedLabel.reset();

    refreshTable();
    Q_EMIT chartChanged();
    Q_EMIT selectionChanged();
    // Comes last, so that the data is ready when presence is announced and the test above still
    // sees the earlier state.
    setPresent(chart.has_value());
}

void ChartCardModel::refreshTable() {
    // Deleted later, because QML may still use the old table until setTable announces its
    // successor.
    if (m_table)
        m_table->deleteLater();
    setTable(m_showTableBelow && m_spec.sourceTable
                 ? new TableCardModel(*m_spec.sourceTable, TableCardModel::Plotting::notOffered, this)
                 : nullptr);
}
