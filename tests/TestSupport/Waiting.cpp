/*
 * Waits for a condition while the event loop keeps running, so that timers, sockets and deferred
 * deletions make progress. The public functions differ mainly in how often `waitWith` is woken
 * without any other event.
 */
#include "TestSupport/Waiting.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool waitWith(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
              std::chrono::milliseconds heartbeat) {
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    // Without this timer, the wait for more events below could sleep past the deadline when
    // nothing else happens.
    beat.start(heartbeat);
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    while (!condition()) {
        // The condition is checked before the deadline, so one that already holds succeeds even
        // with a timeout of zero.
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents` leaves objects passed to `deleteLater` alone, so their deletion is
        // delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return waitWith(condition, timeout, std::chrono::milliseconds(2)); // for conditions that no event announces
}

bool waitUntilAnnounced(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return waitWith(condition, timeout, timeout); // only to give up in time
}

void runEventLoop(std::chrono::milliseconds duration) {
    // The condition never holds, so the whole duration passes and the result says nothing.
    std::ignore = waitUntil([] { return false; }, duration);
}

void abortOnHang(std::source_location where) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s: a task did not end in time, waited for at %s:%u\n", test->test_suite_name(),
                 test->name(), where.file_name(), static_cast<unsigned>(where.line()));
    std::abort();
}
