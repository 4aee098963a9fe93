/*
 * Words the progress of a weights update as one banner line, built from the state's own fields
 * without changing them.
 */
#include "Brain/Local/OTAProgressState.h"

#include "Core/SemanticVersion.h"

#include <algorithm>
#include <cmath>

std::optional<QString> OTAProgressState::statusBannerText() const {
    const QString name = displayName(tier);
    const QString target = SemanticVersion::display(version);
    // Stands in for missing notes, so that the parentheses in the texts below are not empty.
    const QString notes = releaseNotes.isEmpty() ? "Fine-tuned weights" : releaseNotes;
    switch (kind) {
    case Kind::idle: break;
    case Kind::checking: return "Checking Supabase model_versions for OTA brain updates…";
    case Kind::upToDate: return "All Velmora Brain models are up to date.";
    case Kind::updating: {
        // A fraction out of range, or not a number, must not become a figure no download could reach.
        const double done = std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0);
        // The cast cuts off rather than rounds: 0.999 becomes 99.9 and shows as 99%, so 100%
        // appears only when the fraction reaches 1.
        return "Updating " + name + " to " + target + " (" + notes + ")... " +
               QString::number(static_cast<int>(done * 100)) + "%";
    }
    case Kind::verifyingChecksum: return "Verifying SHA-256 checksum for " + name + ' ' + target + "…";
    case Kind::hotSwapping: return "Hot-swapping " + name + ' ' + target + " in unified memory (0ms downtime)…";
    case Kind::completed: return "Updated " + name + " to " + target + " (" + notes + ") · Hot-swapped in memory";
    case Kind::failed: return "OTA Brain Update failed: " + message;
    }
    // `idle` arrives here by its `break`; the other kinds have returned their text.
    return std::nullopt;
}
