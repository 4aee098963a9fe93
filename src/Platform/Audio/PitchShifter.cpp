#include "Platform/Audio/PitchShifter.h"

#include <SoundTouch.h>

PitchShifter::PitchShifter(int sampleRate, double semitones) : m_engine(std::make_unique<soundtouch::SoundTouch>()) {
    m_engine->setSampleRate(sampleRate);
    m_engine->setChannels(1);
    m_engine->setPitchSemiTones(semitones);
    // The default windows are made for music, and give speech an echo.
    m_engine->setSetting(SETTING_SEQUENCE_MS, 40);
    m_engine->setSetting(SETTING_SEEKWINDOW_MS, 15);
    m_engine->setSetting(SETTING_OVERLAP_MS, 8);
}

PitchShifter::~PitchShifter() = default;

Samples PitchShifter::process(SampleView samples) {
    if (!samples.empty())
        m_engine->putSamples(samples.data(), samples.size());
    return takeReady();
}

Samples PitchShifter::flush() {
    m_engine->flush();
    Samples rest = takeReady();
    m_engine->clear();
    return rest;
}

Samples PitchShifter::takeReady() {
    Samples ready(m_engine->numSamples());
    if (!ready.empty())
        m_engine->receiveSamples(ready.data(), ready.size());
    return ready;
}
