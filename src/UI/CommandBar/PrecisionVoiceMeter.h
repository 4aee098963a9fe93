#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// Twelve bars that follow the microphone while it is `active`, and rest as ticks otherwise.
class PrecisionVoiceMeter : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QList<float>, bands, setBands)
    OBSERVABLE(bool, active, setActive)
    OBSERVABLE(QColor, color, setColor)

public:
    static constexpr qreal totalWidth = 52;

    PrecisionVoiceMeter();
    void paint(QPainter* painter) override;
};
