#pragma once

#include "Core/VoiceLevels.h"
#include "Platform/Audio/Spectrum.h"

#include <optional>

/// Turns the microphone's samples into smoothed readings for the voice meter, about thirty a second.
class LevelAnalyzer {
public:
    explicit LevelAnalyzer(int sampleRate);

    /// The newest reading, when these samples complete one.
    std::optional<VoiceLevels> add(SampleView samples);

private:
    void analyze(SampleView frame);

    Spectrum m_spectrum;
    std::array<int, VoiceLevels::bandCount + 1> m_firstBins{};
    Samples m_pending;
    VoiceLevels m_levels;
};
