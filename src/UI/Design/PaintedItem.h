#pragma once

#include <QQuickPaintedItem>
#include <QVariantAnimation>

/// An item that paints itself again whenever the appearance changes, and at every frame while it is animated and on
/// screen.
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

    /// Reduced motion and snapshots hold the item still whatever is set here.
    void setAnimated(bool isAnimated);

    /// Seconds on a clock that all items share, so that they move in step; 0 while they are held still.
    static double clock();
    static bool isHeldStill();
    qreal pixelRatio() const;

private:
    void watchWindow(QQuickWindow* window);
    void updateTicker();

    QVariantAnimation m_ticker;
    QMetaObject::Connection m_windowVisibility;
    bool m_isAnimated = false;
};
