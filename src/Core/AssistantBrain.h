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

    /// Another brain answers in place of the one that the user chose: its name, and why it stands in.
    struct StandIn {
        QString name;
        QString reason;
    };
    virtual std::optional<StandIn> standIn() const { return std::nullopt; }
};
