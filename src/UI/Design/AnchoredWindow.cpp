/*
 * Places a small frameless window beside its anchor item and tells its user when it should close.
 * The anchor and the options must be set before present(), which ties the window to the anchor's
 * window, places it and shows it. Later size changes place it again. Closing is only announced
 * through dismissed(); nothing here hides the window.
 */
#include "UI/Design/AnchoredWindow.h"

#include "UI/Design/DS.h"
#include "UI/Design/ExposeFrames.h"

#include <QPainterPath>
#include <QScreen>

namespace {

bool isOnX11() {
    return QGuiApplication::platformName() == "xcb";
}

} // namespace

AnchoredWindow::AnchoredWindow() {
    setColor(Qt::transparent);
    connect(this, &QWindow::widthChanged, this, &AnchoredWindow::place);
    connect(this, &QWindow::heightChanged, this, &AnchoredWindow::place);
}

AnchoredWindow::~AnchoredWindow() {
    QWindow* owner = transientParent();
    // Focus goes back to the owner only if this window still held it, so a window the user has
    // since turned to is not disturbed.
    if (QGuiApplication::focusWindow() == this && owner && owner->isVisible())
        owner->requestActivate();
}

void AnchoredWindow::present() {
    QQuickWindow* owner = m_anchorItem ? m_anchorItem->window() : nullptr;
    if (!owner)
        return;
    setTransientParent(owner);
    setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint |
             (m_isInteractive ? Qt::WindowFlags(Qt::Popup) : Qt::ToolTip | Qt::WindowTransparentForInput));
    connect(owner, &QWindow::visibleChanged, this, &AnchoredWindow::dismiss);
    place();
    ExposeFrames::drawFirstFrameBare(*this); // Each popover, menu and tooltip is a window of its own, made anew.
    setVisible(true);
}

void AnchoredWindow::place() {
    // Size changes can arrive before present() has set the owner, when there is nothing to measure
    // against.
    if (!transientParent())
        return;
    constexpr int gap = 4;
    const QRect anchor = QRectF(m_anchorItem->mapToGlobal(m_anchorRect.topLeft()), m_anchorRect.size()).toRect();
    const QRect screen = transientParent()->screen()->availableGeometry().adjusted(gap, gap, -gap, -gap);
    const int below = anchor.y() + anchor.height() + gap;
    const int above = anchor.y() - gap - height();
    // An anchor at y 100 with height 20 puts a window 50 high at 124 below or 46 above. If neither
    // side has room it goes below, and the limits further down push it back into the screen.
    const bool goesAbove = above >= screen.top() && (m_prefersAbove || below + height() > screen.bottom());
    // Kept within the span of the window it belongs to where it fits there, so that a tooltip near the bar's edge
    // does not hang past it; otherwise within the screen.
    const QRect owner = transientParent()->geometry().intersected(screen);
    const QRect span = width() <= owner.width() ? owner : screen;
    const int left = m_isCentered ? anchor.center().x() - width() / 2 : anchor.x();
    // The lower limit is applied last, so a window too large for the space keeps its left and top
    // edges in view.
    setPosition(std::max(span.left(), std::min(left, span.x() + span.width() - width())),
                std::max(screen.top(), std::min(goesAbove ? above : below, screen.bottom() - height())));

    // Without a compositor the transparent corners would be black.
    if (isOnX11() && !DS::hasCompositor()) {
        QPainterPath outline;
        outline.addRoundedRect(QRectF({}, size()), m_radius, m_radius);
        setMask(outline.toFillPolygon().toPolygon());
    }
}

void AnchoredWindow::takeInput() {
    m_hasInput = true;
    requestActivate();
    // With the mouse grabbed, clicks outside the window reach it too, and event() can tell them by
    // their position.
    if (isOnX11())
        setMouseGrabEnabled(true);
}

void AnchoredWindow::dismiss() {
    if (isVisible())
        Q_EMIT dismissed();
}

bool AnchoredWindow::event(QEvent* event) {
    const bool result = QQuickWindow::event(event);
    if (!m_isInteractive)
        return result;
    switch (event->type()) {
    case QEvent::Expose:
        // X11 refuses a grab for a window not yet on screen, so input is taken at the first
        // exposure, and just once.
        if (isExposed() && !m_hasInput)
            takeInput();
        break;
    case QEvent::MouseButtonPress:
        if (!geometry().contains(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
            dismiss();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            dismiss();
        break;
    case QEvent::FocusOut:
        // Focus that moves to a window opened from this one, such as a submenu, keeps it open.
        if (const QWindow* focused = QGuiApplication::focusWindow(); !focused || !isAncestorOf(focused))
            dismiss();
        break;
    default: break;
    }
    return result;
}
