#pragma once

#include "Support/Result.h"

enum class PlaybackCommand { status, play, pause, next, previous };

struct NowPlaying {
    QString title; ///< Empty when nothing is loaded.
    QString artist;
    QString state; ///< "playing", "paused" or "stopped".

    bool operator==(const NowPlaying&) const = default;
};

/// The running music and video players. Calls block, and any thread may make them.
class MediaPlayers {
public:
    virtual ~MediaPlayers() = default;
    static MediaPlayers& shared();

    /// Commands the player that is playing, else one that is paused, and tells what it does then. Among equals the one
    /// whose program has the preferred name wins. `unavailable` when none runs.
    virtual Result<NowPlaying> send(PlaybackCommand command, const QString& preferredProgram) const = 0;
};
