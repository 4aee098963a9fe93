/*
 * Checks what Machine reports about memory, disk, battery, cores and desktop. Where it can, a test
 * supplies the input itself, as plain figures, sandbox files or a desktop string; the remaining
 * figures come from the real machine and are compared with each other or with zero.
 */
#include "Platform/Machine/Machine.h"

#include "TestSupport/Testing.h"

#include <sched.h>

TEST(Machine, CountsInstalledMemoryNotWhatTheKernelKept) {
    // Usable gigabytes beside the installed size expected for them. Rounding up to a whole number
    // would not do: 14.9 must give 16, not 15.
    const std::pair<double, int> cases[] = {{3.7, 4},   {7.6, 8},   {14.9, 16}, {16, 16},
                                            {23.4, 24}, {30.6, 32}, {62.5, 64}};
    for (const auto& [usable, installed] : cases)
        EXPECT_EQ(Machine::installedMemoryGB(static_cast<qint64>(usable * (1 << 30))), installed) << usable;
    EXPECT_GT(Machine::memoryBytes(), Machine::availableMemoryBytes().value());
    // The folder does not exist yet, and its free space must be known all the same.
    EXPECT_GT(Machine::freeDiskBytes(Sandbox::path("not/made/yet")), 0);
}

TEST(Machine, AMouseIsNotTheComputersBattery) {
    // The scope `Device` marks a battery that powers a peripheral and not the computer.
    for (const auto& [file, contents] :
         {std::pair<const char*, const char*>{"a/type", "Battery"}, {"a/scope", "Device"}, {"a/capacity", "5"}})
        Sandbox::write(file, contents);
    EXPECT_FALSE(Machine::battery(Sandbox::path()));

    // The mouse's files are still there, so the search must pass over `a` to reach `b`.
    for (const auto& [file, contents] :
         {std::pair<const char*, const char*>{"b/type", "Battery"}, {"b/status", "Charging"}, {"b/capacity", "80"}})
        Sandbox::write(file, contents);
    const auto battery = Machine::battery(Sandbox::path());
    ASSERT_TRUE(battery);
    EXPECT_EQ(battery->percent, 80);
    EXPECT_TRUE(battery->isCharging);
}

TEST(Machine, CountsOnlyTheCoresThatTheProcessMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core that is already allowed; core 0 may be outside the set.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    // A failed EXPECT lets the test go on, so the mask below is put back in either case.
    EXPECT_EQ(Machine::physicalCoreCount(), 1);
    sched_setaffinity(0, sizeof(before), &before);
    EXPECT_GE(Machine::physicalCoreCount(), 1);
    EXPECT_LE(Machine::physicalCoreCount(), Machine::coreCount());
}

TEST(Machine, NamesTheDesktopAsItsUsersDo) {
    // Position in the list does not decide: `ubuntu:GNOME` gives its second name, `Budgie:GNOME`
    // its first. A name without a special form, such as sway, stays as it is.
    expectEach([](const QString& current) { return Machine::desktopName(current); }, {
                                                                                         {"GNOME", "GNOME"},
                                                                                         {"ubuntu:GNOME", "GNOME"},
                                                                                         {"KDE", "KDE Plasma"},
                                                                                         {"X-Cinnamon", "Cinnamon"},
                                                                                         {"Budgie:GNOME", "Budgie"},
                                                                                         {"sway", "sway"},
                                                                                         {"", ""},
                                                                                     });
}
