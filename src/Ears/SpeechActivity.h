#pragma once

#include "Platform/Audio/Pcm.h"

#include <optional>

/// Where in a recording somebody speaks. Whisper writes words for any sound it is given, noise and trailing silence
/// included, so it hears only the span that holds voiced sound.
namespace SpeechActivity {

struct Span {
    size_t begin = 0; ///< The first sample, with a little room before the first voiced sound.
    size_t end = 0;   ///< One past the last, with room after the last voiced sound.

    bool operator==(const Span&) const = default;
};

/// The span from the first voiced sound to the last, or nothing when nobody spoke: silence, a click, a hum, noise
/// that is loud but has no voice in it (white noise, wind, a fan), or tones and music without a voice.
std::optional<Span> find(SampleView samples, int sampleRate);

} // namespace SpeechActivity
