#pragma once

#include "Support/RawValue.h"

enum class BrainTier { nimbel, tovan, orvenn, skerra, quillo };

constexpr auto rawValues(BrainTier) {
    return std::array{"nimbel", "tovan", "orvenn", "skerra", "quillo"};
}

constexpr bool isLocal(BrainTier tier) {
    return tier != BrainTier::skerra && tier != BrainTier::quillo;
}

/// "Nimbel".
QString shortName(BrainTier tier);

/// "Velmora Nimbel".
QString displayName(BrainTier tier);
