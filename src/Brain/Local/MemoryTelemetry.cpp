/*
 * Turns the machine's memory figures, or a simulated size that takes their place, into a total, a
 * used amount and a size label, and reports the free disk space for models.
 */
#include "Brain/Local/MemoryTelemetry.h"

#include "Brain/Local/ModelFile.h"
#include "Platform/Machine/Machine.h"

namespace {

// The 64-bit type also widens memoryGB() * gigabyte; 16 times 2^30 would not fit an int.
constexpr qint64 gigabyte = 1 << 30;

} // namespace

QString MemorySnapshot::tierLabel() const {
    const qint64 size = (total + gigabyte / 2) / gigabyte;
    if (size >= 28)
        return "32 GB+";
    // A size of 20 to 27 gives 24, one of 12 to 19 gives 16, and 9 to 11 fall back to 8.
    return QString("%1 GB").arg(size >= 20 ? 24 : size >= 12 ? 16 : std::min<qint64>(size, 8));
}

std::optional<int> MemoryTelemetry::simulatedGB() {
    return Machine::simulatedMemoryGB();
}

int MemoryTelemetry::memoryGB() {
    return simulatedGB().value_or(Machine::installedMemoryGB());
}

MemorySnapshot MemoryTelemetry::snapshot(std::optional<qint64> excludingPID) {
    const qint64 total = memoryGB() * gigabyte;
    if (simulatedGB())
        return {total, total / 100 * 45 + total % 100 * 45 / 100};
    const auto available = Machine::availableMemoryBytes();
    if (!available)
        return {total, total / 2};
    const qint64 excluded = excludingPID.and_then(Machine::privateMemoryBytes).value_or(0);
    // The clamp keeps `used` within 0 and the total, as the figures are read at different moments.
    return {total, std::clamp<qint64>(total - *available - excluded, 0, total)};
}

std::optional<qint64> MemoryTelemetry::freeDiskBytes() {
    return Machine::freeDiskBytes(brainsFolder());
}
