#include "UI/Design/PaintedItem.h"

#include "Platform/Appearance/Appearance.h"
#include "UI/Design/DS.h"

#include <QHash>
#include <QTimer>

namespace {

/// Ticks 60 times a second while an item is animated; each item repaints at every tick or every few, so items whose
/// rates divide 30 (30, 15, 10) repaint in the same frames.
class FrameClock {
public:
    static constexpr int ticksPerSecond = 60;

    static FrameClock& shared() {
        static FrameClock clock;
        return clock;
    }

    void add(QQuickItem* item, int framesPerSecond) {
        m_items.insert(item, std::max(1, ticksPerSecond / std::clamp(framesPerSecond, 1, ticksPerSecond)));
        if (!m_timer.isActive())
            m_timer.start();
    }

    void remove(QQuickItem* item) {
        m_items.remove(item);
        if (m_items.isEmpty())
            m_timer.stop();
    }

private:
    FrameClock() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1000 / ticksPerSecond);
        m_timer.callOnTimeout([this] {
            ++m_tick;
            for (const auto& [item, ticksPerFrame] : m_items.asKeyValueRange())
                if (m_tick % ticksPerFrame == 0)
                    item->update();
        });
    }

    QTimer m_timer;
    QHash<QQuickItem*, int> m_items;
    quint64 m_tick = 0;
};

} // namespace

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(&Appearance::shared(), &Appearance::isDarkChanged, this, [this] { update(); });
    connect(&Appearance::shared(), &Appearance::reducesMotionChanged, this, &PaintedItem::updateTicker);
    connect(this, &QQuickItem::visibleChanged, this, &PaintedItem::updateTicker);
    connect(this, &QQuickItem::windowChanged, this, &PaintedItem::watchWindow);
}

PaintedItem::~PaintedItem() {
    // The base class leaves its window as it dies, which must not reach the members that are gone by then.
    disconnect(this, nullptr, this, nullptr);
    disconnect(m_windowVisibility);
    FrameClock::shared().remove(this);
}

void PaintedItem::setAnimated(bool isAnimated, int framesPerSecond) {
    const bool isNewRate = std::exchange(m_framesPerSecond, framesPerSecond) != framesPerSecond;
    m_isAnimated = isAnimated;
    if (isNewRate && m_isTicking)
        FrameClock::shared().add(this, framesPerSecond);
    updateTicker();
}

double PaintedItem::clock() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return isHeldStill() ? 0 : std::chrono::duration<double>(now).count();
}

bool PaintedItem::isHeldStill() {
    return Appearance::shared().reducesMotion() || DS::isSnapshot();
}

qreal PaintedItem::pixelRatio() const {
    return window() ? std::max(window()->effectiveDevicePixelRatio(), 1.0) : 1;
}

void PaintedItem::watchWindow(QQuickWindow* window) {
    disconnect(m_windowVisibility);
    if (window)
        m_windowVisibility = connect(window, &QWindow::visibilityChanged, this, &PaintedItem::updateTicker);
    updateTicker();
}

void PaintedItem::updateTicker() {
    const bool isOnScreen = isVisible() && window() && window()->visibility() != QWindow::Hidden &&
                            window()->visibility() != QWindow::Minimized;
    const bool shouldRun = m_isAnimated && isOnScreen && !isHeldStill();
    if (shouldRun == std::exchange(m_isTicking, shouldRun))
        return;
    if (shouldRun)
        FrameClock::shared().add(this, m_framesPerSecond);
    else
        FrameClock::shared().remove(this);
    update();
}
