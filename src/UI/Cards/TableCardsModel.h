/*
 * Offers the parsed tables to QML as a list of card models, which belong to this object and are
 * all replaced together when the tables change.
 */
#pragma once

#include "Support/Observable.h"

#include <QtQml/qqmlregistration.h>

class AppState;

/// The turn's tables, for `TableCardsColumn`.
class TableCardsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    OBSERVABLE_READONLY(bool, isPresent, setPresent)
    OBSERVABLE_READONLY(QVariantList, tables, setTables) ///< A `TableCardModel` each.

public:
    explicit TableCardsModel(AppState& state);

private:
    void follow();

    AppState& m_state;
};
