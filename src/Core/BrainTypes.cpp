/*
 * Pairs each reason a brain gives no answer with a failure kind and a sentence written for the
 * user: unavailable when setup is lacking, timed out for slowness, failed for an empty reply.
 */
#include "Core/BrainTypes.h"

Failure BrainError::notInstalled(BrainTier tier) {
    return Failure::unavailable(displayName(tier) +
                                " isn't downloaded yet. Open Settings → Select Models to download it.");
}

Failure BrainError::cloudNotConfigured() {
    return Failure::unavailable(
        "Velmora Quillo isn't set up on this Mac yet. Add a cloud router in Settings → Advanced.");
}

Failure BrainError::tooSlow() {
    return Failure::timedOut("The brain was too slow to answer, so Velmora stopped waiting. Ask again to give it "
                             "another try.");
}

Failure BrainError::emptyAnswer() {
    return Failure::failed("The brain's answer was empty.");
}
