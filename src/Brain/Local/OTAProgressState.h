#pragma once

#include "Core/BrainTier.h"

/// Where a check for new model weights stands.
struct OTAProgressState {
    enum class Kind { idle, checking, upToDate, updating, verifyingChecksum, hotSwapping, completed, failed };

    Kind kind = Kind::idle;
    BrainTier tier = BrainTier::nimbel; ///< With the version and its notes, from `updating` to `completed`.
    QString version;
    QString releaseNotes;
    double fraction = 0; ///< While `updating`.
    QString message;     ///< Why it failed.

    /// Nothing while idle.
    std::optional<QString> statusBannerText() const;

    bool operator==(const OTAProgressState&) const = default;
};

constexpr auto rawValues(OTAProgressState::Kind) {
    return std::array{"idle",         "checking",  "up_to_date", "updating", "verifying_checksum",
                      "hot_swapping", "completed", "failed"};
}
