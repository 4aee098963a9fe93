/*
 * Opens the gallery window that the design tests share, and finds the menu, tooltip or alert that
 * stands beside a known window.
 */
#pragma once

#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"

#include <QGuiApplication>
#include <QPainter>

inline ViewHarness gallery() {
    QImage photo(200, 100, QImage::Format_RGB32);
    QPainter(&photo).fillRect(photo.rect(), QGradient(QGradient::SunnyMorning));
    return ViewHarness::fromSource(Sandbox::read(Sandbox::sourcePath("tests/UI/Design/Gallery.qml")),
                                   {{"photo", photo}});
}

/// The window on screen other than the given one, or null.
inline QQuickWindow* otherWindow(const QWindow* known = nullptr) {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // A shown window counts only once it is exposed as well. The first match ends the search,
        // even if it is not a QQuickWindow, and then gives null.
        if (window != known && window->isVisible() && window->isExposed())
            return qobject_cast<QQuickWindow*>(window);
    }
    return nullptr;
}
