/*
 * Shows and hides the pill in a small translucent window of its own. Showing places the window and
 * sets the view's revealed property, while hiding only clears that property. The window itself
 * goes when the view reports that its fade has ended, and m_isShown records which of the two was
 * asked for last.
 */
#include "UI/CoPilot/CoPilotWhisperController.h"

#include "CoPilot/AlwaysOnCoPilotService.h"
#include "Platform/Windows/FloatingWindow.h"
#include "UI/Design/ExposeFrames.h"
#include "UI/Host/Views.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

/// Floats over every window and never takes the keyboard, not even when clicked.
class WhisperPanel : public QQuickWindow {
public:
    WhisperPanel() {
        // Not Qt::Tool: raising a tool window also raises the program's other windows.
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
        // Qt's platform plugins read this property and then show the window without activating it.
        setProperty("_q_showWithoutActivating", true);
        QSurfaceFormat translucent = requestedFormat();
        translucent.setAlphaBufferSize(8);
        setFormat(translucent);
        setColor(Qt::transparent);
        setTitle("Velmora Co-Pilot");
    }

protected:
    bool event(QEvent* event) override {
        // A close request from the window system is swallowed, so the pill leaves the screen
        // through hide alone.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        const bool isHandled = QQuickWindow::event(event);
        if (event->type() == QEvent::Expose && isExposed() && QGuiApplication::platformName() == "xcb")
            FloatingWindow::keepAtHand(static_cast<quint32>(winId()));
        return isHandled;
    }
};

} // namespace

CoPilotWhisperController::CoPilotWhisperController(AlwaysOnCoPilotService& coPilot)
    : m_model(coPilot),
      m_panel(std::make_unique<WhisperPanel>()),
      m_view(Views::create<QQuickItem>("CoPilot/CoPilotWhisperBar", {{"model", QVariant::fromValue(&m_model)}})) {
    if (!m_view)
        qFatal("The co-pilot's pill could not be made.");
    m_panel->setMinimumSize(pillSize);
    m_panel->setMaximumSize(pillSize);
    ExposeFrames::holdBackContent(*m_panel, *m_view);
    // The signal is declared in QML, so it can be connected by name only.
    connect(m_view.get(), SIGNAL(fadedOut()), this, SLOT(finishHiding()));
}

CoPilotWhisperController::~CoPilotWhisperController() = default;

QRect CoPilotWhisperController::frameFor(const QRect& visibleArea, std::optional<QRect> anchor) {
    constexpr int gap = 8;
    // QRect::right() is the last column inside, hence the 1. An area 1440 wide from 0 puts the
    // pill at x 1026.
    if (!anchor || anchor->width() <= 0)
        return {QPoint(visibleArea.right() + 1 - pillSize.width() - 24, visibleArea.top() + gap), pillSize};
    const int centred = anchor->x() + anchor->width() / 2 - pillSize.width() / 2;
    // Keeps 12 free at either side: in the same area, an anchor at 1400 and 40 wide would centre
    // the pill at 1225, but it stops at 1038.
    const int x = std::min(std::max(centred, visibleArea.left() + 12), visibleArea.right() + 1 - pillSize.width() - 12);
    return {QPoint(x, anchor->bottom() + 1 + gap), pillSize};
}

void CoPilotWhisperController::show(std::optional<QRect> anchor) {
    // Showing during the fade keeps the pill: it comes back where it is.
    const bool isOnScreen = m_panel->isVisible();
    m_isShown = true;
    m_view->setProperty("revealed", true);
    if (isOnScreen) {
        m_panel->raise();
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
    m_panel->setGeometry(frameFor(area, anchor));
    m_panel->show();
}

void CoPilotWhisperController::hide() {
    if (!std::exchange(m_isShown, false))
        return;
    m_view->setProperty("revealed", false);
}

void CoPilotWhisperController::finishHiding() {
    // The fade may end after show was called again, and then the window must stay.
    if (!m_isShown)
        m_panel->hide();
}
