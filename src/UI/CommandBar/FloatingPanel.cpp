/*
 * Holds a frameless panel to the frame its owner asked for while the window manager shows and
 * activates it. `place` and `setFixedSize` record the frame in `m_frame` and apply it. `present`
 * marks the panel as arriving, and `settleOnScreen` finishes the work once the window is exposed.
 * Lost focus and requests to close only leave as signals; the owner decides what follows.
 */
#include "UI/CommandBar/FloatingPanel.h"

#include "Platform/Windows/DesktopWindows.h"
#include "Platform/Windows/FloatingWindow.h"

using namespace std::chrono_literals;

FloatingPanel::FloatingPanel() {
    // Not Qt::Tool: raising a tool window also raises the program's other windows.
    setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QSurfaceFormat translucent = requestedFormat();
    translucent.setAlphaBufferSize(8);
    setFormat(translucent);
    setColor(Qt::transparent);

    // A key grab, even our own, takes the focus for a moment.
    m_resignDelay.setSingleShot(true);
    m_resignDelay.setInterval(120ms);
    connect(this, &QWindow::activeChanged, &m_resignDelay, qOverload<>(&QTimer::start));
    connect(&m_resignDelay, &QTimer::timeout, this, [this] {
        // Gaining and losing focus both restart the delay, so only the state at its end counts:
        // focus that returns after 50 ms causes no signal.
        if (isExposed() && !isActive())
            Q_EMIT resignedKey();
    });
}

void FloatingPanel::present(bool takeKeyboard) {
    // A loss of focus from before this call must not be reported against the panel now being
    // presented.
    m_resignDelay.stop();
    m_wantsKeyboard = takeKeyboard;
    m_isArriving = true;
    if (isVisible() && isExposed()) {
        raise();
        settleOnScreen();
    } else {
        setProperty("_q_showWithoutActivating", !takeKeyboard);
        showNormal();
    }
}

void FloatingPanel::place(QPoint topLeft) {
    m_frame.moveTopLeft(topLeft);
    setGeometry(m_frame);
}

void FloatingPanel::setFixedSize(QSize size) {
    if (size == m_frame.size())
        return;
    m_frame.setSize(size);
    // The minimum must not exceed the maximum at any step. Shrinking from 80 to 60 high lowers the
    // minimum to 60 first; growing from 80 to 120 leaves it at 80 until the maximum is 120.
    setMinimumSize(minimumSize().boundedTo(size));
    setMaximumSize(size);
    setMinimumSize(size);
    setGeometry(m_frame);
}

bool FloatingPanel::event(QEvent* event) {
    if (event->type() == QEvent::Close) {
        event->ignore();
        Q_EMIT escaped();
        return true;
    }
    const bool isHandled = QQuickWindow::event(event);
    if (event->type() == QEvent::Expose && isExposed())
        settleOnScreen();
    return isHandled;
}

void FloatingPanel::keyPressEvent(QKeyEvent* event) {
    // Key events start out accepted. Without this, an Escape that reached no item would look as if
    // one had taken it.
    event->ignore();
    QQuickWindow::keyPressEvent(event);
    if (!event->isAccepted() && event->key() == Qt::Key_Escape)
        Q_EMIT escaped();
}

void FloatingPanel::settleOnScreen() {
    // Expose events can come repeatedly; clearing the flag lets only the first after `present`
    // move the window and ask for the keyboard.
    if (!std::exchange(m_isArriving, false))
        return;
    setGeometry(m_frame);
    const auto id = static_cast<quint32>(winId());
    const bool isOnX11 = QGuiApplication::platformName() == "xcb";
    if (isOnX11)
        FloatingWindow::keepAtHand(id);
    // Asked for as a pager would, since window managers distrust an application that wants the keyboard by itself.
    if (m_wantsKeyboard && !(isOnX11 && DesktopWindows::shared().activate(id)))
        requestActivate();
}
