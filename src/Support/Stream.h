#pragma once

#include "Support/Result.h"

#include <QCoreApplication>

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace detail {

template <typename T>
struct StreamState {
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<T> items;
    bool ended = false;
    std::optional<Failure> failure;
    std::coroutine_handle<> reader;
    std::function<void()> onDrained;
    std::stop_source abandoned;

    /// The reader always resumes from the event loop, never inside the writer's or the canceller's call.
    void wakeReader() {
        arrived.notify_all();
        if (auto handle = std::exchange(reader, {}); handle && QCoreApplication::instance())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    void end(std::optional<Failure> reason) {
        const std::lock_guard lock(mutex);
        if (std::exchange(ended, true))
            return;
        failure = std::move(reason);
        wakeReader();
    }

    void cancel() {
        {
            const std::lock_guard lock(mutex);
            if (!ended || !items.empty())
                failure = Failure::cancelled();
            ended = true;
            items.clear();
            wakeReader();
        }
        abandoned.request_stop();
    }

    std::optional<T> pop() {
        std::unique_lock lock(mutex);
        if (items.empty())
            return std::nullopt;
        std::optional<T> item(std::move(items.front()));
        items.pop_front();
        if (const auto drained = items.empty() ? std::exchange(onDrained, {}) : nullptr) {
            lock.unlock();
            drained();
        }
        return item;
    }
};

} // namespace detail

/// The writing end of a Stream, usable from any thread. Copies write to the same stream; when the last one is dropped
/// without `finish` or `fail`, the stream ends as cancelled.
template <typename T>
class StreamWriter {
public:
    explicit StreamWriter(std::shared_ptr<detail::StreamState<T>> state)
        : m_state(state.get(), [state](auto*) { state->end(Failure::cancelled()); }) {}

    /// Does nothing once the stream has ended.
    void push(T item) const {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->ended)
            return;
        m_state->items.push_back(std::move(item));
        m_state->wakeReader();
    }

    void finish() const { m_state->end(std::nullopt); }
    void fail(Failure failure) const { m_state->end(std::move(failure)); }

    /// Stopped when the reader cancels or is dropped: hand it to whatever produces the items.
    std::stop_token stopToken() const { return m_state->abandoned.get_token(); }

    /// For producers that must not run ahead. True when `limit` or more items wait; `resume` is then called once, on
    /// the reader's thread, when it has taken them all.
    bool pauseIfBacklog(std::size_t limit, std::function<void()> resume) const {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->items.size() < limit)
            return false;
        m_state->onDrained = std::move(resume);
        return true;
    }

private:
    std::shared_ptr<detail::StreamState<T>> m_state;
};

/// A buffered stream of values with one reader. Dropping it cancels it.
///
///     while (const auto item = co_await stream.next(stop))
///         use(*item);
///     if (const auto failure = stream.failure())
///         …
template <typename T>
class Stream {
    using State = detail::StreamState<T>;
    using Clock = std::chrono::steady_clock;

public:
    /// `auto [writer, stream] = Stream<T>::open();`
    static std::pair<StreamWriter<T>, Stream> open() {
        auto state = std::make_shared<State>();
        return {StreamWriter<T>(state), Stream(state)};
    }

    /// A stream that holds these items and then ends, with the failure if one is given.
    static Stream of(std::vector<T> items, std::optional<Failure> failure = {}) {
        auto state = std::make_shared<State>();
        std::ranges::move(items, std::back_inserter(state->items));
        state->end(std::move(failure));
        return Stream(std::move(state));
    }

    Stream(Stream&&) noexcept = default;
    Stream& operator=(Stream other) noexcept {
        std::swap(m_state, other.m_state);
        return *this;
    }
    ~Stream() { cancel(); }

    /// Awaits the next item on the main thread; nothing at the end. Stopping `stop` cancels the stream.
    [[nodiscard]] auto next(std::stop_token stop = {}) { return Awaiter(m_state, std::move(stop), m_sliceStart); }

    /// The same for a worker thread, which it blocks.
    std::optional<T> nextBlocking() {
        {
            std::unique_lock lock(m_state->mutex);
            m_state->arrived.wait(lock, [this] { return m_state->ended || !m_state->items.empty(); });
        }
        return m_state->pop();
    }

    /// Drops what is buffered, ends the stream as cancelled and tells the writer.
    void cancel() {
        if (m_state)
            m_state->cancel();
    }

    /// Why the stream ended; nothing while it runs and when it was finished.
    std::optional<Failure> failure() const {
        const std::lock_guard lock(m_state->mutex);
        return m_state->failure;
    }

private:
    /// A reader that never has to wait still gives way to the event loop this often.
    static constexpr std::chrono::milliseconds timeSlice{4};

    class Awaiter {
    public:
        Awaiter(std::shared_ptr<State> state, std::stop_token stop, Clock::time_point& sliceStart)
            : m_state(std::move(state)), m_stop(std::move(stop)), m_sliceStart(&sliceStart) {}

        bool await_ready() {
            const std::lock_guard lock(m_state->mutex);
            return hasNews() && Clock::now() - *m_sliceStart < timeSlice;
        }

        void await_suspend(std::coroutine_handle<> reader) {
            *m_sliceStart = Clock::now();
            m_onStop = std::make_unique<OnStop>(m_stop, [state = m_state] { std::shared_ptr(state)->cancel(); });
            const std::lock_guard lock(m_state->mutex);
            m_state->reader = reader;
            if (hasNews())
                m_state->wakeReader();
        }

        std::optional<T> await_resume() {
            m_onStop.reset();
            if (m_stop.stop_requested())
                m_state->cancel();
            return m_state->pop();
        }

    private:
        using OnStop = std::stop_callback<std::function<void()>>;

        bool hasNews() const { return m_state->ended || !m_state->items.empty(); }

        std::shared_ptr<State> m_state;
        std::stop_token m_stop;
        Clock::time_point* m_sliceStart;
        std::unique_ptr<OnStop> m_onStop;
    };

    explicit Stream(std::shared_ptr<State> state) : m_state(std::move(state)) {}

    std::shared_ptr<State> m_state;
    Clock::time_point m_sliceStart = Clock::now();
};
