#pragma once

#include "Mouth/VoiceStyle.h"
#include "Platform/Audio/Pcm.h"
#include "Support/Stream.h"

/// One way to turn a sentence into sound.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    virtual QString displayName() const = 0;

    /// Whether it is worth asking now. Never waits.
    virtual bool canSpeak(const VoiceStyle& style) const = 0;

    /// The sentence in the style's voice and rate. Pitch, warmth and expressiveness are applied when it is played.
    virtual Stream<AudioClip> synthesize(const QString& sentence, const VoiceStyle& style) = 0;
};
