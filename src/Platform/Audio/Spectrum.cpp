#include "Platform/Audio/Spectrum.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

Spectrum::Spectrum(int size) : m_window(size), m_plan(kiss_fftr_alloc(size, 0, nullptr, nullptr), kiss_fftr_free) {
    // Scaled for the window's mean of one half, and for the half of the amplitude at negative frequencies.
    for (int index = 0; index < size; ++index)
        m_window[index] = static_cast<float>((1 - std::cos(2 * std::numbers::pi * index / size)) * 2 / size);
}

std::vector<float> Spectrum::amplitudes(SampleView samples) {
    Samples windowed(m_window.size());
    std::ranges::transform(samples, m_window, windowed.begin(), std::multiplies());
    std::vector<kiss_fft_cpx> bins(m_window.size() / 2 + 1);
    kiss_fftr(m_plan.get(), windowed.data(), bins.data());
    std::vector<float> result(bins.size());
    std::ranges::transform(bins, result.begin(), [](kiss_fft_cpx bin) { return std::hypot(bin.r, bin.i); });
    return result;
}
