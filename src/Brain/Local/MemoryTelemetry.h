#pragma once

#include <QString>

#include <optional>

struct MemorySnapshot {
    qint64 total = 0;
    qint64 used = 0;

    /// The class of the machine: "16 GB", "32 GB+". One under 8 GB is given its own size.
    QString tierLabel() const;

    bool operator==(const MemorySnapshot&) const = default;
};

/// Memory and disk figures. A GB of memory is 2^30 bytes.
namespace MemoryTelemetry {

/// $VELMORA_SIM_RAM_GB, when it is a size that a machine could have.
std::optional<int> simulatedGB();

/// The simulated size, else the installed one.
int memoryGB();

/// What the given process holds is left out of `used`.
MemorySnapshot snapshot(std::optional<qint64> excludingPID = {});

/// On the volume that holds the brains.
std::optional<qint64> freeDiskBytes();

} // namespace MemoryTelemetry
