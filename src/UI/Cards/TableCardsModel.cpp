/*
 * Makes a new card model for each parsed table whenever AppState reports a change, and passes a
 * card's plot request back to the state.
 */
#include "UI/Cards/TableCardsModel.h"

#include "Pipeline/AppState.h"
#include "UI/Cards/TableCardModel.h"

TableCardsModel::TableCardsModel(AppState& state) : m_state(state) {
    connect(&state, &AppState::parsedTablesChanged, this, &TableCardsModel::follow);
    follow();
}

void TableCardsModel::follow() {
    // Taken before the new cards become children too, so it lists just those to be replaced.
    const QObjectList previous = children();
    QVariantList tables;
    for (const ParsedDataTable& table : m_state.parsedTables()) {
        auto* card = new TableCardModel(table, TableCardModel::Plotting::offered, this);
        connect(card, &TableCardModel::plotRequested, &m_state, &AppState::setInteractiveChart);
        tables.append(QVariant::fromValue(card));
    }
    setTables(tables);
    setPresent(!tables.isEmpty());
    for (QObject* card : previous)
        card->deleteLater(); // After the views that show it.
}
