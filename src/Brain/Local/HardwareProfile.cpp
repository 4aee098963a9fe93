/*
 * Reads the machine's data once into a plain value, which the other methods then judge without
 * asking the system again.
 */
#include "Brain/Local/HardwareProfile.h"

#include "Brain/Local/BrainCatalog.h"
#include "Brain/Local/MemoryTelemetry.h"
#include "Platform/Machine/Machine.h"

#include <QSysInfo>

HardwareProfile HardwareProfile::current() {
    // Without a processor name the architecture stands in for it, and the memory does not count as
    // unified.
    const QString brand = Machine::processorName();
    return {
        .chip = brand.isEmpty() ? QSysInfo::currentCpuArchitecture() : brand,
        .memoryGB = MemoryTelemetry::memoryGB(),
        .cores = Machine::coreCount(),
        .freeDiskBytes = MemoryTelemetry::freeDiskBytes(),
        .systemVersion = Machine::systemName(),
        .hasUnifiedMemory = brand.startsWith("Apple"),
    };
}

QString HardwareProfile::readout() const {
    return chip + " • " + QString::number(memoryGB) +
           (hasUnifiedMemory ? " GB Unified Memory Detected" : " GB Memory Detected");
}

QList<BrainTier> HardwareProfile::runnableTiers() const {
    QList<BrainTier> tiers;
    for (const BrainSpec& spec : BrainCatalog::all()) {
        // Cloud tiers have no caution either, so isLocal must keep them out. With 16 GB this
        // leaves Nimbel and Tovan; Orvenn joins at 24 GB.
        if (isLocal(spec.tier) && !spec.cautionText(memoryGB))
            tiers.append(spec.tier);
    }
    return tiers;
}
