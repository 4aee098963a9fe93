#pragma once

#include "UI/Cards/ChartCardModel.h"
#include "UI/Design/PaintedItem.h"

/// Draws the model's chart, and tells the model which category the pointer is over.
class ChartView : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(ChartCardModel*, model, setModel)

public:
    explicit ChartView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

protected:
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
};
