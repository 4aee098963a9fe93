#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// A symbol that matches text of the given size and weight. It takes the primary colour unless one is set.
class SymbolIcon : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QString, name, setName)
    OBSERVABLE(qreal, size, setSymbolSize, 13)
    OBSERVABLE(int, weight, setWeight, QFont::Normal)
    OBSERVABLE(QColor, color, setColor)
    OBSERVABLE(bool, multicolor, setMulticolor)

public:
    explicit SymbolIcon(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

private:
    int side() const;
};
