#include "Platform/Clock/ClockChanges.h"

#include "Support/Log.h"
#include "Support/ProcessInstance.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

LOG_CATEGORY(lcClock, "clock")

namespace {

std::chrono::nanoseconds reading(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// A timer of the wall clock that the kernel cancels whenever that clock is set, and, since a wake-up is as good as
/// a set clock to such a timer, whenever the machine wakes.
class KernelClockChanges : public ClockChanges {
public:
    KernelClockChanges() : m_descriptor(timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (m_descriptor < 0 || !arm()) {
            qCWarning(lcClock).noquote() << "A change of the clock or a wake-up cannot be seen:" << strerror(errno);
            return;
        }
        m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &KernelClockChanges::take);
    }
    ~KernelClockChanges() override {
        delete m_notifier; // Before its descriptor is closed.
        if (m_descriptor >= 0)
            close(m_descriptor);
    }

private:
    /// For a time the clock reaches only when set there; it is then treated as any other setting.
    bool arm() {
        m_asleep = timeAsleep();
        itimerspec far{};
        far.it_value.tv_sec = static_cast<time_t>(
            std::chrono::duration_cast<std::chrono::seconds>(reading(CLOCK_REALTIME) + farAhead).count());
        return timerfd_settime(m_descriptor, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
    }

    void take() {
        uint64_t expirations = 0;
        if (read(m_descriptor, &expirations, sizeof expirations) < 0 && errno != ECANCELED)
            return; // Nothing to read after all.
        // Sleep moves the boot clock on past the monotonic one; a moment between their readings is no sleep.
        const bool hasSlept = timeAsleep() - m_asleep > std::chrono::milliseconds(100);
        if (!arm()) {
            qCWarning(lcClock).noquote() << "Changes of the clock are no longer seen:" << strerror(errno);
            m_notifier->setEnabled(false);
        }
        Q_EMIT changed(hasSlept ? Cause::wokeUp : Cause::set);
    }

    static constexpr std::chrono::hours farAhead{24 * 365 * 20};

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    std::chrono::nanoseconds m_asleep{}; ///< When the timer was last armed.
};

} // namespace

ClockChanges& ClockChanges::shared() {
    static auto& instance = makeProcessInstance<KernelClockChanges>();
    return instance;
}

std::chrono::nanoseconds ClockChanges::timeAsleep() {
    // The boot clock goes on through sleep, the monotonic one does not. Read between two readings of the other, it is
    // not taken for sleep on a machine that never slept.
    const auto before = reading(CLOCK_MONOTONIC);
    const auto boot = reading(CLOCK_BOOTTIME);
    const auto after = reading(CLOCK_MONOTONIC);
    return std::max(boot - (before + (after - before) / 2), std::chrono::nanoseconds(0));
}
