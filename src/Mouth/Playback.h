#pragma once

#include "Mouth/VoiceStyle.h"
#include "Platform/Audio/AudioDevices.h"
#include "Support/Stream.h"

namespace Playback {

/// A moment of sound that has just gone to the speaker.
struct Block {
    double seconds = 0;
    double level = 0; ///< From 0 to 1.
};

/// Shapes and plays the clips on a worker thread; an empty clip marks the end of a sentence. The result ends when the
/// last clip has been heard, with the failure of the speaker or of `clips` if there is one. Cancelling it silences the
/// speaker at once.
Stream<Block> start(std::shared_ptr<AudioDevices> audio, Stream<AudioClip> clips, VoiceStyle style);

} // namespace Playback
