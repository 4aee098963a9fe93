#pragma once

#include "Core/Confirmer.h"

namespace Alerts {

/// Shows the alert in a window of its own and waits for the answer; closing the window declines.
/// This is the presenter of `Confirmer`.
QCoro::Task<bool> present(Confirmation confirmation);

} // namespace Alerts
