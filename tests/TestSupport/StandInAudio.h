#pragma once

#include "Platform/Audio/AudioDevices.h"

#include <QSemaphore>

#include <atomic>
#include <mutex>

/// Audio devices in memory, which take and give sound as fast as they are asked. Set the fields before use.
class StandInAudio final : public AudioDevices {
public:
    Samples spoken;                      ///< What the microphone gives each time, before it waits to be closed.
    std::optional<Failure> openFailure;  ///< Of both devices.
    std::optional<Failure> laterFailure; ///< Of the microphone after `spoken`, and of the speaker's first write.
    bool speakerStalls = false;          ///< It takes one write, and then waits to be stopped.

    std::atomic<int> openDevices = 0;
    std::atomic<bool> hasSaidAll = false;

    Samples played() const {
        const std::lock_guard lock(m_mutex);
        return m_played;
    }

    Result<std::unique_ptr<Microphone>> openMicrophone(int, std::stop_token stop) override { return open(stop); }
    Result<std::unique_ptr<Speaker>> openSpeaker(int, std::stop_token stop) override { return open(stop); }
    Result<> checkMicrophone() override { return openFailure ? fail(*openFailure) : Result<>(); }

private:
    class Device final : public Microphone, public Speaker {
    public:
        Device(StandInAudio& audio, std::stop_token stop) : m_audio(audio), m_stop(std::move(stop)) {
            ++m_audio.openDevices;
        }
        ~Device() override { --m_audio.openDevices; }

        Result<Samples> read() override {
            if (m_unread.empty()) {
                m_audio.hasSaidAll = true;
                return fail(m_audio.laterFailure ? *m_audio.laterFailure : waitForStop());
            }
            const SampleView block = m_unread.first(std::min<size_t>(320, m_unread.size()));
            m_unread = m_unread.subspan(block.size());
            return Samples(block.begin(), block.end());
        }

        Result<> write(SampleView samples) override {
            if (m_audio.laterFailure)
                return fail(*m_audio.laterFailure);
            if (m_audio.speakerStalls && std::exchange(m_hasWritten, true))
                return fail(waitForStop());
            const std::lock_guard lock(m_audio.m_mutex);
            m_audio.m_played.insert(m_audio.m_played.end(), samples.begin(), samples.end());
            return {};
        }

        Result<> drain() override { return {}; }

    private:
        Failure waitForStop() const {
            QSemaphore stopped;
            const std::stop_callback wake(m_stop, [&stopped] { stopped.release(); });
            stopped.acquire();
            return Failure::cancelled();
        }

        StandInAudio& m_audio;
        std::stop_token m_stop;
        SampleView m_unread = m_audio.spoken;
        bool m_hasWritten = false;
    };

    Result<std::unique_ptr<Device>> open(const std::stop_token& stop) {
        if (openFailure)
            return fail(*openFailure);
        return std::make_unique<Device>(*this, stop);
    }

    mutable std::mutex m_mutex;
    Samples m_played;
};
