#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// Shows that work of unknown length is going on. It turns while it is visible.
class Spinner : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(qreal, size, setDiameter, 14)
    OBSERVABLE(QColor, color, setColor)

public:
    explicit Spinner(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
