#pragma once

#include "Support/Result.h"

/// Launch at login, as an XDG autostart entry. Nothing is cached, since the desktop's own settings change it too.
namespace LoginItem {

bool isEnabled();
Result<> setEnabled(bool enabled);

} // namespace LoginItem
