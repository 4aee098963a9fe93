#pragma once

#include "Support/Observable.h"

#include <QQuickItem>
#include <QQuickWindow>

/// The frameless window behind popovers, menus and tooltips. It lies below a rectangle of its anchor item, or above
/// when the screen has no room there, and closes with the anchor's window.
class AnchoredWindow : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    OBSERVABLE(QQuickItem*, anchorItem, setAnchorItem)
    OBSERVABLE(QRectF, anchorRect, setAnchorRect)
    OBSERVABLE(bool, isCentered, setCentered)
    OBSERVABLE(bool, prefersAbove, setPrefersAbove)
    OBSERVABLE(qreal, radius, setRadius)

    /// An interactive window takes the keyboard, and is dismissed by Escape or by a click elsewhere.
    OBSERVABLE(bool, isInteractive, setInteractive, true)

public:
    AnchoredWindow();
    ~AnchoredWindow() override;

    Q_INVOKABLE void present();

Q_SIGNALS:
    void dismissed();

protected:
    bool event(QEvent* event) override;

private:
    void place();
    void takeInput();
    void dismiss();

    bool m_hasInput = false;
};
