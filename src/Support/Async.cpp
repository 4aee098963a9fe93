#include "Support/Async.h"

#include <QTimer>

QCoro::Task<bool> Async::sleep(std::chrono::milliseconds duration, std::stop_token stop) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(duration);
    co_return co_await signal(&timer, &QTimer::timeout, stop);
}

QThreadPool& Async::blockingPool() {
    // Never destroyed: quitting must not wait for a worker that hangs in a file system or a library.
    static auto* pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(32);
        return threads;
    }();
    return *pool;
}
