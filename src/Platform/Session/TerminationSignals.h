#pragma once

namespace TerminationSignals {

/// SIGTERM, SIGINT and SIGHUP end the event loop, so that the program tidies up. The same signal again ends it at once.
void quitOnSignal();

} // namespace TerminationSignals
