#pragma once

#include <QString>

#include <optional>

/// Facts about this computer, read afresh from the kernel.
namespace Machine {

struct Battery {
    int percent = 0;
    bool isCharging = false;
    bool isOnMains = false;
};

/// The processor's brand text; empty when the kernel gives none.
QString processorName();
int coreCount();
/// The processor cores that this process may run on, each counted once however many threads it runs.
int physicalCoreCount();

/// "Debian GNU/Linux 12 (bookworm)".
QString systemName();

/// The desktop that the session runs, by its usual name ("GNOME", "KDE Plasma"), from a list such as
/// $XDG_CURRENT_DESKTOP gives ("ubuntu:GNOME"); empty when the session names none.
QString desktopName(const QString& currentDesktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP"));

/// The full name on the user's account; empty when it has none.
QString userFullName();

/// What the kernel can use, which is a little under what is installed.
qint64 memoryBytes();

/// The installed size in units of 2^30 bytes: a 16 GB machine gives 16, although the kernel has less.
int installedMemoryGB();
int installedMemoryGB(qint64 usableBytes);

/// $VELMORA_SIM_RAM_GB, when it is a size that a machine could have.
std::optional<int> simulatedMemoryGB();

std::optional<qint64> availableMemoryBytes();

/// The memory that a process holds and the kernel cannot simply drop.
std::optional<qint64> privateMemoryBytes(qint64 pid);

/// What the user may still write on the volume that holds the path, or will hold it.
std::optional<qint64> freeDiskBytes(const QString& path);

/// The computer's own battery, not that of a mouse; nothing on a desktop machine.
std::optional<Battery> battery(const QString& powerSupplies = "/sys/class/power_supply");

} // namespace Machine
