#pragma once

#include "Support/Observable.h"
#include "UI/Design/PaintedItem.h"
#include "UI/Mascot/MascotMotion.h"
#include "UI/Mascot/MascotTile.h"

#include <QTimer>

/// Paints the mascot's tile, with a `margin` round it for what reaches beyond. Views use AnimatedMascotView and
/// MascotMedallion.
class AnimatedMascot : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QString, mascotState, setMascotState, "idle")
    OBSERVABLE(qreal, level, setLevel)
    OBSERVABLE(qreal, side, setSide)
    OBSERVABLE(bool, isStill, setStill)
    Q_PROPERTY(int margin READ margin NOTIFY sideChanged)

public:
    explicit AnimatedMascot(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
    int margin() const;

private:
    void drawInk(QPainter& painter, const MascotTile& tile, const Pose& pose) const;

    MascotMotion m_motion;
    QTimer m_fadeEnd;
    bool m_hasAppeared = false;
};
