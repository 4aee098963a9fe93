#pragma once

#include <QString>

#include <optional>

struct TimerDuration {
    qint64 seconds = 0;
    QString label; ///< "1 hour 30 minutes".

    /// No timer runs longer. A longer request is read as more than this, never as a wrapped number.
    static constexpr qint64 longest = qint64{366} * 24 * 3600;

    /// The duration that a text states, in digits or in words. A bare number means minutes. A recognizer writes "for
    /// twenty-five" after "timer" as "4.25", which is read as 25.
    static std::optional<TimerDuration> statedIn(const QString& text);

    /// Whether the text speaks of a length, in a number or a unit, whether or not one can be read from it: "for a
    /// few minutes" does, "set a second timer" does not.
    static bool isMentionedIn(const QString& text);

    bool operator==(const TimerDuration&) const = default;
};

/// The stated duration, or five minutes.
TimerDuration parseTimerDuration(const QString& text);
