#pragma once

#include <stop_token>
#include <utility>

/// Ties waiting work to its owner: the work is stopped when the owner dies or starts it anew.
///
///     const auto stop = m_refresh.restart();
///     const auto answer = co_await m_http.send(request, stop);
///     if (stop.stop_requested())
///         co_return; // Superseded, and `this` may be gone.
class StopScope {
public:
    StopScope() = default;
    StopScope(const StopScope&) = delete;
    StopScope& operator=(const StopScope&) = delete;
    ~StopScope() { m_source.request_stop(); }

    /// The token of the running work, for more work that ends with it.
    std::stop_token token() const { return m_source.get_token(); }

    /// Stops the running work. Tokens taken afterwards are fresh.
    void stop() { std::exchange(m_source, {}).request_stop(); }

    /// Stops the running work and returns the token for its successor.
    std::stop_token restart() {
        stop();
        return token();
    }

private:
    std::stop_source m_source;
};
