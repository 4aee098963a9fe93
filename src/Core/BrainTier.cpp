#include "Core/BrainTier.h"

#include "Support/Text.h"

QString shortName(BrainTier tier) {
    return Text::capitalized(rawValue(tier));
}

QString displayName(BrainTier tier) {
    return "Velmora " + shortName(tier);
}
