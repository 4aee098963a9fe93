#include "Tools/Apps/CountdownTimers.h"

#include <QTimer>

#include <ctime>

using namespace std::chrono_literals;

namespace {

/// Unlike Qt's clocks, this one goes on while the machine sleeps.
std::chrono::milliseconds sinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::milliseconds(now.tv_nsec / 1'000'000);
}

/// Also how late a timer can be after the machine has slept.
constexpr std::chrono::milliseconds longestWait = 10s;

} // namespace

void CountdownTimers::start(const TimerDuration& duration) {
    const std::chrono::milliseconds length = std::chrono::seconds(duration.seconds);
    auto* timer = new QTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer, due = sinceBoot() + length, label = duration.label] {
        if (const auto left = due - sinceBoot(); left > 0ms) {
            timer->start(std::min(left, longestWait));
            return;
        }
        timer->stop();
        timer->setParent(nullptr);
        timer->deleteLater();
        Q_EMIT finished(label);
    });
    timer->start(std::min(length, longestWait));
}

qsizetype CountdownTimers::cancelAll() {
    const QObjectList timers = children();
    qDeleteAll(timers);
    return timers.size();
}
