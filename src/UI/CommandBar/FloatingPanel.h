#pragma once

#include <QQuickWindow>
#include <QTimer>

/// A frameless, translucent window above all others and on every workspace. When it hides, the window manager gives
/// the keyboard back to whoever had it.
class FloatingPanel : public QQuickWindow {
    Q_OBJECT

public:
    FloatingPanel();

    void present(bool takeKeyboard);

    void place(QPoint topLeft);

    /// Nobody but this call resizes the panel. Its top edge stays where it is.
    void setFixedSize(QSize size);

Q_SIGNALS:
    /// Escape that no item took, or the window manager's request to close.
    void escaped();
    /// The keyboard has gone to another window, other than one of the panel's own popovers and dialogs.
    void resignedKey();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void settleOnScreen();

    QRect m_frame; ///< While a window manager adopts the window, `geometry` can be wrong, and stay so.
    bool m_isArriving = false;
    bool m_wantsKeyboard = false;
    QTimer m_resignDelay;
};
