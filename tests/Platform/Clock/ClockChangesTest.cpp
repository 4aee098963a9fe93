#include "Platform/Clock/ClockChanges.h"

#include "TestSupport/Testing.h"

#include <thread>

// Setting the wall clock or putting the machine to sleep would disturb every other program on it, so what is shown
// here is the watch's quiet: it does not mistake a clock that simply runs on for one that was changed.
TEST(ClockChanges, TheMachinesClockIsWatchedQuietlyAndTimeAwakeIsNotSleep) {
    int changes = 0;
    QObject::connect(&ClockChanges::shared(), &ClockChanges::changed, [&] { ++changes; });
    const auto asleep = ClockChanges::timeAsleep();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    runEventLoop(std::chrono::milliseconds(250));
    EXPECT_EQ(changes, 0);
    EXPECT_LT(std::chrono::abs(ClockChanges::timeAsleep() - asleep), std::chrono::milliseconds(5));
}
