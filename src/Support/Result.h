#pragma once

#include <QString>

#include <expected>

/// Why something did not happen. The message is fit to show to the user.
struct Failure {
    enum class Kind {
        failed,
        cancelled,
        timedOut,
        offline,     ///< There is no network, or no name could be resolved.
        unavailable, ///< This desktop or this deployment lacks the facility.
    };

    Kind kind = Kind::failed;
    QString message;

    static Failure failed(QString message) { return {Kind::failed, std::move(message)}; }
    static Failure cancelled() { return {Kind::cancelled, "Cancelled."}; }
    static Failure timedOut(QString message = "The request timed out.") { return {Kind::timedOut, std::move(message)}; }
    static Failure unavailable(QString reason) { return {Kind::unavailable, std::move(reason)}; }

    bool isCancelled() const { return kind == Kind::cancelled; }
    bool operator==(const Failure&) const = default;
};

template <typename T = void>
using Result = std::expected<T, Failure>;

/// `return fail("…")` or `return fail(other.error())` from a function that returns any Result.
inline std::unexpected<Failure> fail(Failure failure) {
    return std::unexpected(std::move(failure));
}

inline std::unexpected<Failure> fail(QString message) {
    return fail(Failure::failed(std::move(message)));
}
