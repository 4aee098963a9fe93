#pragma once

#include "Core/BrainTypes.h"
#include "Support/Stream.h"

/// The role that answers a request.
class AssistantBrain {
public:
    virtual ~AssistantBrain() = default;

    /// Returns at once. The stream fails when the brain cannot answer; dropping it cancels the request.
    virtual Stream<BrainEvent> respond(BrainRequest request) = 0;

    /// Whether a real model can answer now.
    virtual bool isAvailable() const { return true; }

    /// A request is likely to come soon.
    virtual void prewarm() {}
};
