#pragma once

#include "Support/Stream.h"

#include <QThreadPool>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <coroutine>
#include <stop_token>
#include <type_traits>
#include <variant>

/// Ways for a coroutine on the main thread to wait. Each resumes from the event loop.
namespace Async {

/// Waits for the duration. False when it was stopped.
QCoro::Task<bool> sleep(std::chrono::milliseconds duration, std::stop_token stop = {});

/// Resumes once the event loop has run what it already holds: a stream's reader that was just woken goes first.
inline auto yield() {
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) const {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{};
}

/// Threads for work that blocks. QtConcurrent's global pool stays free for work that computes on every core.
QThreadPool& blockingPool();

template <typename T>
constexpr bool isResult = false;
template <typename T>
constexpr bool isResult<Result<T>> = true;

/// Runs `work` on a worker thread and returns its result. It always runs to its end, so it must own what it uses, and
/// look at a stop token itself if it is long. Work that returns a `Result` and throws fails with the reason, rather
/// than ending the program.
template <typename Work, typename Value = std::invoke_result_t<Work>>
QCoro::Task<Value> run(Work work, QThreadPool* pool = &blockingPool()) {
    using Item = std::conditional_t<std::is_void_v<Value>, std::monostate, Value>;
    auto [writer, done] = Stream<Item>::open();
    pool->start([writer, work = std::make_shared<Work>(std::move(work))] {
        if constexpr (std::is_void_v<Value>) {
            (*work)();
            writer.push({});
        } else if constexpr (isResult<Value>) {
            try {
                writer.push((*work)());
            } catch (const std::bad_alloc&) {
                writer.push(fail("There was not enough memory for it."));
            } catch (const std::exception& error) {
                writer.push(fail(QString("It stopped on an error: ") + error.what()));
            }
        } else {
            writer.push((*work)());
        }
    });
    [[maybe_unused]] auto item = co_await done.next();
    if constexpr (!std::is_void_v<Value>)
        co_return std::move(*item);
}

/// Waits for one emission of a signal. False when it was stopped or the sender died first.
template <typename Sender, typename Signal>
QCoro::Task<bool> signal(const Sender* sender, Signal signal, std::stop_token stop = {}) {
    auto [writer, emissions] = Stream<std::monostate>::open();
    const QObject receiver;
    QObject::connect(sender, signal, &receiver, [writer] { writer.push({}); });
    QObject::connect(sender, &QObject::destroyed, &receiver, [writer] { writer.finish(); });
    co_return (co_await emissions.next(stop)).has_value();
}

} // namespace Async
