#include "UI/Design/PaintedItem.h"

#include "Platform/Appearance/Appearance.h"
#include "UI/Design/DS.h"

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    m_ticker.setStartValue(0.0);
    m_ticker.setEndValue(1.0);
    m_ticker.setLoopCount(-1);
    connect(&m_ticker, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&Appearance::shared(), &Appearance::isDarkChanged, this, [this] { update(); });
    connect(&Appearance::shared(), &Appearance::reducesMotionChanged, this, &PaintedItem::updateTicker);
    connect(this, &QQuickItem::visibleChanged, this, &PaintedItem::updateTicker);
    connect(this, &QQuickItem::windowChanged, this, &PaintedItem::watchWindow);
}

PaintedItem::~PaintedItem() {
    // The base class leaves its window as it dies, which must not reach the members that are gone by then.
    disconnect(this, nullptr, this, nullptr);
    disconnect(m_windowVisibility);
}

void PaintedItem::setAnimated(bool isAnimated) {
    m_isAnimated = isAnimated;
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
    if (shouldRun == (m_ticker.state() == QAbstractAnimation::Running))
        return;
    if (shouldRun)
        m_ticker.start();
    else
        m_ticker.stop();
    update();
}
