#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// One crop of the mascot without a tile, fitted into a square. It takes the primary colour unless one is set.
class MascotInk : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QString, crop, setCrop, "full")
    OBSERVABLE(qreal, box, setBox)
    OBSERVABLE(QColor, color, setColor)

public:
    explicit MascotInk(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
