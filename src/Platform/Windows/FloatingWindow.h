#pragma once

#include <QtGlobal>

namespace FloatingWindow {

/// Puts one of our own windows, once it is on screen, on every workspace and out of the task bar and the switcher.
void keepAtHand(quint32 id);

} // namespace FloatingWindow
