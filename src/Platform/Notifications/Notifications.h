#pragma once

#include "Support/Result.h"

/// The desktop's notification bubbles. Calls block, and any thread may make them.
class Notifications {
public:
    virtual ~Notifications() = default;
    static Notifications& shared();

    /// Both are plain text. `unavailable` when nothing on this desktop shows notifications.
    virtual Result<> post(const QString& title, const QString& body) const = 0;
};
