#pragma once

#include "Support/Stream.h"

#include <qcoro/qcorotask.h>

#include <functional>

/// The role that speaks.
class VoiceOutput {
public:
    /// Gets the loudness of what is playing, from 0 to 1, on the main thread.
    using LevelHandler = std::function<void(double)>;

    virtual ~VoiceOutput() = default;

    /// Speaks the pieces as they arrive, in place of what was being said, and resumes when the last has been heard.
    virtual QCoro::Task<Result<>> speak(Stream<QString> pieces, LevelHandler onLevel) = 0;

    /// Silent at once; a running `speak` ends as cancelled and reports no more levels.
    virtual void stop() = 0;

    /// Readies the voice that would speak next, without a sound, so that the first reply starts soon.
    virtual void prewarm() {}
};
