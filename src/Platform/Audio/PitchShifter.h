#pragma once

#include "Platform/Audio/Pcm.h"

#include <memory>

namespace soundtouch {
class SoundTouch;
}

/// Changes the pitch of running speech and keeps its length.
class PitchShifter {
public:
    PitchShifter(int sampleRate, double semitones);
    ~PitchShifter();

    /// What is ready so far; about a tenth of a second is held back until `flush`.
    Samples process(SampleView samples);
    Samples flush();

private:
    Samples takeReady();

    std::unique_ptr<soundtouch::SoundTouch> m_engine;
};
