#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

#include <QImage>

/// Shows a QImage with rounded corners: cropped to fill the item, or whole when it `fits`.
class Picture : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QVariant, image, setImage) ///< Holds a QImage, a type that qmllint does not know.
    OBSERVABLE(qreal, radius, setRadius)
    OBSERVABLE(bool, fits, setFits)
    OBSERVABLE(bool, cropsTowardsTop, setCropsTowardsTop) ///< For photos of people, whose heads are at the top.

public:
    explicit Picture(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
