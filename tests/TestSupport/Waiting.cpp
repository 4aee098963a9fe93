#include "TestSupport/Waiting.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    QTimer heartbeat; // For conditions that no event announces.
    heartbeat.start(2);
    const QDeadlineTimer deadline(timeout, Qt::PreciseTimer);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

void runEventLoop(std::chrono::milliseconds duration) {
    std::ignore = waitUntil([] { return false; }, duration);
}

void abortOnHang(std::source_location where) {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "%s.%s: a task did not end in time, waited for at %s:%u\n", test->test_suite_name(),
                 test->name(), where.file_name(), static_cast<unsigned>(where.line()));
    std::abort();
}
