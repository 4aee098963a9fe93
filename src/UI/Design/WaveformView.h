#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// A level meter: a row of bars that moves with `level` while it is `active`, and rests otherwise.
class WaveformView : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(qreal, level, setLevel)
    OBSERVABLE(QColor, color, setColor, Qt::gray)
    OBSERVABLE(int, barCount, setBarCount, 24)
    OBSERVABLE(bool, active, setActive)

public:
    explicit WaveformView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    /// Where a bar lies at a time in seconds.
    QRectF bar(int index, double time) const;

private:
    qreal envelope(int index) const;
};
