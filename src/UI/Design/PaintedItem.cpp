/*
 * Repaints animated items from one shared timer, and only while they can be seen. Changes of
 * visibility, window, reduced motion or the animated flag all lead to updateTicker, which adds the
 * item to the clock or takes it off when the answer changes.
 */
#include "UI/Design/PaintedItem.h"

#include "Platform/Appearance/Appearance.h"
#include "UI/Design/DS.h"

#include <QHash>
#include <QTimer>

namespace {

/// Ticks as often as the fastest animated item asks, and each slower one repaints at every few ticks, so that items
/// whose rates divide the fastest one's (30, 15, 10) repaint in the same frames.
class FrameClock {
public:
    static FrameClock& shared() {
        static FrameClock clock;
        return clock;
    }

    void add(QQuickItem* item, int framesPerSecond) {
        // Replaces the rate of an item already here. The lower bound keeps the divisions by a rate
        // away from zero.
        m_rates.insert(item, std::clamp(framesPerSecond, 1, 60));
        retime();
    }

    void remove(QQuickItem* item) {
        if (m_rates.remove(item))
            retime();
    }

private:
    FrameClock() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.callOnTimeout([this] {
            ++m_tick;
            // With 30 as the fastest rate, an item at 10 repaints every third tick. The division
            // drops its remainder, so 20 beside 30 gives 1, and that item repaints at 30.
            for (const auto& [item, rate] : m_rates.asKeyValueRange())
                if (m_tick % std::max(1, m_ticksPerSecond / rate) == 0)
                    item->update();
        });
    }

    void retime() {
        if (m_rates.isEmpty()) {
            m_timer.stop();
            return;
        }
        const int fastest = *std::ranges::max_element(m_rates);
        // The timer is left alone while the fastest rate stays the same, so a slower item joining
        // does not shift the beat.
        if (fastest != m_ticksPerSecond || !m_timer.isActive()) {
            m_ticksPerSecond = fastest;
            m_timer.start(1000 / fastest);
        }
    }

    QTimer m_timer;
    QHash<QQuickItem*, int> m_rates;
    int m_ticksPerSecond = 0;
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
    // The clock keeps plain pointers, so an item must be off it before it is gone.
    FrameClock::shared().remove(this);
}

void PaintedItem::setAnimated(bool isAnimated, int framesPerSecond) {
    const bool isNewRate = std::exchange(m_framesPerSecond, framesPerSecond) != framesPerSecond;
    m_isAnimated = isAnimated;
    // A ticking item must be added again for its new rate, because updateTicker acts only when
    // ticking starts or stops.
    if (isNewRate && m_isTicking)
        FrameClock::shared().add(this, framesPerSecond);
    updateTicker();
}

// In seconds from an arbitrary start, so only differences mean anything. Held still it is 0, and
// whatever is painted from it stays the same.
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
    // Otherwise the window just left would go on calling updateTicker.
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
    // Repaints on stopping as well as on starting, since no further tick would show the item's
    // resting state.
    update();
}
