#pragma once

#include <array>

/// One reading of the microphone; every figure is between 0 and 1.
struct VoiceLevels {
    static constexpr int bandCount = 12;

    float rms = 0;
    std::array<float, bandCount> bands{};

    static constexpr VoiceLevels silent() { return {}; }
    bool operator==(const VoiceLevels&) const = default;
};
