#pragma once

#include <QQuickItem>

/// Qt 6.4 can lose a size change that happens inside nested layouts while they are being arranged, which is just when
/// text wraps: rows then keep a wrong height. This has them measured again before the frame is drawn.
class LayoutRepair : public QQuickItem {
    Q_OBJECT

public:
    /// For the layouts that hold the item.
    static void schedule(QQuickItem& item);

protected:
    void updatePolish() override;

private:
    using QQuickItem::QQuickItem;

    QList<QPointer<QQuickItem>> m_layouts;
};
