#pragma once

#include "Core/AssistantMode.h"
#include "Core/VoiceLevels.h"
#include "Support/Result.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

/// The role that turns speech into text.
class SpeechListening {
public:
    /// Called on the main thread, and never after `finish` has resumed or `cancel` has returned.
    struct Callbacks {
        std::function<void(const QString&)> onPartial;
        std::function<void(const VoiceLevels&)> onLevels;
        std::function<void(const Failure&)> onFailure; ///< Listening could not start, or broke off.
        /// How this hold was heard, when the user should know it: another recognizer stood in, and why.
        std::function<void(const QString&)> onNotice;
    };

    virtual ~SpeechListening() = default;

    /// Opens the microphone, cancelling what was being heard.
    virtual void start(AssistantMode mode, Callbacks callbacks) = 0;

    /// Listens for `grace` more, closes the microphone and gives the transcript, which is empty after silence.
    virtual QCoro::Task<Result<QString>> finish(std::chrono::milliseconds grace) = 0;

    virtual void cancel() = 0;
};
