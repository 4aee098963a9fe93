#pragma once

#include "Platform/Audio/Pcm.h"

#include <memory>

struct kiss_fftr_state;

/// Fourier transforms of one even size, behind a Hann window.
class Spectrum {
public:
    explicit Spectrum(int size);

    /// For `size` samples, the amplitude at each of size / 2 + 1 frequencies from 0 to half the sample rate. A
    /// full-scale tone gives 1.
    std::vector<float> amplitudes(SampleView samples);

private:
    Samples m_window;
    std::shared_ptr<kiss_fftr_state> m_plan;
};
