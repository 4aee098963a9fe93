#pragma once

#include "Support/Result.h"

#include <QList>
#include <QString>

struct DesktopWindow {
    quint32 id = 0;
    QString title;
    QString instanceName; ///< The two halves of WM_CLASS: "xterm" and "XTerm".
    QString className;
    qint64 pid = 0;          ///< 0 when the window does not say.
    bool isOnScreen = false; ///< Neither minimised nor on another workspace.
    bool isActive = false;
};

/// The windows of other applications, and of this one. Every call is a round trip to the display server and may be
/// made from any thread.
class DesktopWindows {
public:
    virtual ~DesktopWindows() = default;
    static DesktopWindows& shared();

    /// Ordinary windows and dialogs, the frontmost first; no panels, desktops or notifications.
    virtual Result<QList<DesktopWindow>> list() const = 0;

    /// Both only ask the window manager; look at `list` to see what came of it.
    virtual Result<> activate(quint32 id) const = 0;
    virtual Result<> close(quint32 id) const = 0;
};
