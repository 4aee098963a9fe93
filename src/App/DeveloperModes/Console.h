#pragma once

#include <QString>

#include <chrono>
#include <functional>

/// What the developer modes share: their output, and waiting for work on the main thread.
namespace Console {

/// One line on standard output, flushed at once.
void print(const QString& line);

/// From now on only warnings and worse are logged, so that standard output is the mode's own.
void quietLog();

/// Runs the event loop in slices of `step` until `isDone` holds or the time is up. True when it held.
bool pumpUntil(const std::function<bool()>& isDone, std::chrono::milliseconds deadline,
               std::chrono::milliseconds step = std::chrono::milliseconds(10));

/// Runs the event loop for this long.
void pumpFor(std::chrono::milliseconds duration);

} // namespace Console

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace Console {

/// The task's result, or nothing when it has not finished within the deadline.
template <typename T>
std::optional<T> await(QCoro::Task<T> task, std::chrono::milliseconds deadline) {
    auto result = std::make_shared<std::optional<T>>();
    auto keep = [](QCoro::Task<T> running, std::shared_ptr<std::optional<T>> into) -> QCoro::Task<> {
        *into = co_await std::move(running);
    }(std::move(task), result);
    pumpUntil([&result] { return result->has_value(); }, deadline);
    return *result;
}

} // namespace Console

namespace Console {

/// Whether the task finished within the deadline.
inline bool finish(QCoro::Task<> task, std::chrono::milliseconds deadline) {
    auto isDone = std::make_shared<bool>(false);
    auto keep = [](QCoro::Task<> running, std::shared_ptr<bool> done) -> QCoro::Task<> {
        co_await std::move(running);
        *done = true;
    }(std::move(task), isDone);
    return pumpUntil([&isDone] { return *isDone; }, deadline);
}

} // namespace Console
