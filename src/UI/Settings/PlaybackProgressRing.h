#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"

/// How much of the voice sample has played: a track, and an arc over it from the top while it plays.
class PlaybackProgressRing : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(qreal, progress, setProgress, 0)
    OBSERVABLE(bool, isActive, setActive, false)

public:
    explicit PlaybackProgressRing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};
