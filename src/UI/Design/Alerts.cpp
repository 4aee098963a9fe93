/*
 * Shows a confirmation in its own window, suspends the calling coroutine until that window is
 * hidden, and then reads the answer from its isAccepted property.
 */
#include "UI/Design/Alerts.h"

#include "Support/Async.h"
#include "UI/Host/Views.h"

#include <QScreen>

QCoro::Task<bool> Alerts::present(Confirmation confirmation) {
    const auto window =
        Views::create<QQuickWindow>("Design/AlertWindow", {{"heading", confirmation.title},
                                                           {"message", confirmation.message},
                                                           {"acceptTitle", confirmation.acceptTitle},
                                                           {"declineTitle", confirmation.declineTitle},
                                                           {"isDestructive", confirmation.isDestructive}});
    // An alert that could not be created counts as declined, so nothing goes ahead unconfirmed.
    if (!window)
        co_return false;
    const QRect screen = window->screen()->availableGeometry();
    window->setPosition(screen.center().x() - window->width() / 2, screen.top() + screen.height() / 4);
    window->show();
    window->requestActivate();
    // Showing the window changes its visibility too, so the wait must start after show() or it
    // could end at once.
    co_await Async::signal(window.get(), &QWindow::visibleChanged);
    co_return window->property("isAccepted").toBool();
}
