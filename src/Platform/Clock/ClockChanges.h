#pragma once

#include <QObject>

#include <chrono>

/// Tells when the wall clock has moved other than by running on: when it is set, by hand or by time synchronisation,
/// and when the machine wakes from sleep, through which timers, counting only time awake, stood still. Whatever waits
/// for a time of day looks at the clock again then.
///
/// An instance of this class itself never signals: it stands for a clock that nothing is seen to change.
class ClockChanges : public QObject {
    Q_OBJECT

public:
    enum class Cause { set, wokeUp };
    Q_ENUM(Cause)

    using QObject::QObject;

    /// This machine's clock, watched by the kernel, which wakes the watch only for a change. Where the kernel cannot
    /// watch it, the log says why and it never signals.
    static ClockChanges& shared();

    /// How long the machine has slept since it started.
    static std::chrono::nanoseconds timeAsleep();

Q_SIGNALS:
    void changed(ClockChanges::Cause cause);
};
