#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/Result.h"

#include <memory>
#include <stop_token>

/// Open for as long as it lives.
class Microphone {
public:
    virtual ~Microphone() = default;

    /// The next few hundredths of a second.
    virtual Result<Samples> read() = 0;
};

/// Destroying it drops whatever has not been heard yet.
class Speaker {
public:
    virtual ~Speaker() = default;

    /// Returns when the device has taken the samples, which is a moment before they are heard.
    virtual Result<> write(SampleView samples) = 0;

    /// Returns when everything has been heard.
    virtual Result<> drain() = 0;
};

/// The desktop's default microphone and speaker. Every call here and on what it opens blocks, so it belongs on a worker
/// thread; it ends as cancelled as soon as `stop` is requested, and as failed when the device stops responding.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;
    static std::shared_ptr<AudioDevices> shared();

    virtual Result<std::unique_ptr<Microphone>> openMicrophone(int sampleRate, std::stop_token stop) = 0;
    virtual Result<std::unique_ptr<Speaker>> openSpeaker(int sampleRate, std::stop_token stop) = 0;

    /// Whether there is a microphone, found out without opening it.
    virtual Result<> checkMicrophone() = 0;
};
