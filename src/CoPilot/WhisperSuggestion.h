#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

/// The co-pilot's offer, drawn by the pill and handed to whoever follows an accepted one.
struct WhisperSuggestion {
    /// Every offer made organizes loose assets; accepting does not look at the kind.
    enum class ActionKind { organizeLooseAssets, scaffoldMissingComponents, cleanDownloadsFolder };

    QUuid id;
    QString message; ///< The pill's sentence; a run rewrites it to show its progress.
    QUrl targetDirectory;
    ActionKind actionKind = ActionKind::organizeLooseAssets;

    bool operator==(const WhisperSuggestion&) const = default;
};

/// What an accepted suggestion came to.
struct OrganizedFiles {
    qsizetype moved = 0;
    qsizetype remaining = 0; ///< Planned files that are still loose.
};
