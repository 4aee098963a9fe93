#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// A bright line just inside the top edge of a rounded shape, which fades out over the item's own height.
class CatchLight : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(qreal, radius, setRadius)
    OBSERVABLE(qreal, strength, setStrength, 0.15)

public:
    explicit CatchLight(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
