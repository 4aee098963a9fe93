#pragma once

#include "Support/Stream.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <source_location>
#include <vector>

/// Generous, since tests share the machine; only a failing test ever waits this long.
inline constexpr std::chrono::seconds patience{30};

/// Runs the event loop until the condition holds. False when it did not in time.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = patience);

/// As `waitUntil`, for a condition that an event on this thread announces, such as a signal or a program's output:
/// without the heartbeat, whose 500 wake-ups a second take turns from the programs that a benchmark times.
[[nodiscard]] bool waitUntilAnnounced(const std::function<bool()>& condition,
                                      std::chrono::milliseconds timeout = patience);

/// Runs the event loop for a while, to show that something does not happen.
void runEventLoop(std::chrono::milliseconds duration);

/// Ends the test program, naming the wait that gave up: a task that hangs has no result to go on with.
[[noreturn]] void abortOnHang(std::source_location where);

/// Runs the event loop until the task has ended, and gives its result.
template <typename T>
T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = patience,
        std::source_location where = std::source_location::current()) {
    if (!waitUntil([&task] { return task.isReady(); }, timeout))
        abortOnHang(where);
    auto ended = std::move(task).operator co_await(); // Unlike QCoro::waitFor, this can move a result out.
    if constexpr (std::is_void_v<T>)
        ended.await_resume();
    else
        return ended.await_resume();
}

template <typename T>
struct Collected {
    std::vector<T> items;
    std::optional<Failure> failure;
};

/// The stream's next item, or nothing at its end. Aborts the test when none comes within `silence`.
template <typename T>
std::optional<T> nextItem(Stream<T>& stream, std::chrono::milliseconds silence = patience,
                          std::source_location where = std::source_location::current()) {
    return await([](Stream<T>* source) -> QCoro::Task<std::optional<T>> { co_return co_await source->next(); }(&stream),
                 silence, where);
}

/// Reads a stream to its end. Only a stream that falls silent for `silence` fails the test: a slow machine may take
/// minutes over a long answer, as long as it keeps going.
template <typename T>
Collected<T> collect(Stream<T> stream, std::chrono::milliseconds silence = patience,
                     std::source_location where = std::source_location::current()) {
    Collected<T> collected;
    while (auto item = nextItem(stream, silence, where))
        collected.items.push_back(std::move(*item));
    collected.failure = stream.failure();
    return collected;
}
