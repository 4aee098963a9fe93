#pragma once

#include <QQuickPaintedItem>

/// An item that paints itself again whenever the appearance changes, and, while it is animated and on screen, as often
/// as its motion needs. The animated items share one clock, so those on screen together repaint in the same frames.
class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedItem(QQuickItem* parent = nullptr);
    ~PaintedItem() override;

protected:
    template <typename Item, typename... Signals>
    static void repaintOn(Item* item, Signals... changes) {
        (connect(item, changes, item, [item] { item->update(); }), ...);
    }

    /// Reduced motion and snapshots hold the item still whatever is set here. A slow or small motion looks as smooth
    /// at fewer frames a second, and each frame costs a repaint of the window where it is drawn in software.
    void setAnimated(bool isAnimated, int framesPerSecond = 30);

    /// Seconds on a clock that all items share, so that they move in step; 0 while they are held still.
    static double clock();
    static bool isHeldStill();
    qreal pixelRatio() const;

private:
    void watchWindow(QQuickWindow* window);
    void updateTicker();

    QMetaObject::Connection m_windowVisibility;
    bool m_isAnimated = false;
    bool m_isTicking = false;
    int m_framesPerSecond = 30;
};
