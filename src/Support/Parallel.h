#pragma once

#include <QThread>

#include <algorithm>
#include <atomic>
#include <stop_token>
#include <thread>
#include <vector>

namespace Parallel {

/// Calls `work(index)` for every index below `count`, on all cores, and blocks until that is done or stopped. The
/// threads end with the call, and with them whatever the work keeps in a `thread_local`.
template <typename Work>
void forEach(qsizetype count, const std::stop_token& stop, const Work& work) {
    std::atomic<qsizetype> next = 0;
    std::vector<std::jthread> threads(std::min<qsizetype>(count, QThread::idealThreadCount()));
    for (auto& thread : threads) {
        thread = std::jthread([&] {
            for (qsizetype index = next++; index < count && !stop.stop_requested(); index = next++)
                work(index);
        });
    }
}

} // namespace Parallel
