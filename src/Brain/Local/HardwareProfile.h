#pragma once

#include "Core/BrainTier.h"

struct HardwareProfile {
    QString chip;
    int memoryGB = 0;
    int cores = 0;
    std::optional<qint64> freeDiskBytes;
    QString systemVersion;
    bool hasUnifiedMemory = false;

    static HardwareProfile current();

    /// "AMD Ryzen 7 7840U • 16 GB Memory Detected".
    QString readout() const;

    /// The local tiers that this much memory runs without a caution, smallest first.
    QList<BrainTier> runnableTiers() const;

    /// The local tier to download first.
    BrainTier recommendedTier() const { return memoryGB > 15 ? BrainTier::tovan : BrainTier::nimbel; }
};
