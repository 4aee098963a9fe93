/*
 * Plays a stream of clips on a worker and reports each block of sound once it is written. Player
 * keeps the speaker, the shaper and the sample rate as a matching set, replaced together when a
 * clip comes at another rate. Every step returns its failure upwards, until start ends the result
 * stream with it.
 */
#include "Mouth/Playback.h"

#include "Mouth/VoiceShaper.h"
#include "Support/Async.h"

namespace {

/// Rates that a speaker can be asked for; each write is a fiftieth of a second.
constexpr int lowestSampleRate = 4'000;
constexpr int highestSampleRate = 192'000;

class Player {
public:
    // Only references are kept, so the arguments must outlive the player. In start, the worker's
    // lambda owns them.
    Player(AudioDevices& audio, const VoiceStyle& style, const StreamWriter<Playback::Block>& played)
        : m_audio(audio), m_style(style), m_played(played) {}

    Result<> play(Stream<AudioClip>& clips) {
        // The worker may be blocked waiting for a clip when the listener cancels. Cancelling the
        // source as well wakes it.
        const std::stop_callback wake(m_played.stopToken(), [&clips] { clips.cancel(); });
        while (auto clip = clips.nextBlocking()) {
            if (auto outcome = clip->samples.empty() ? endSentence() : play(std::move(*clip)); !outcome)
                return outcome;
        }
        // Closing comes before the look at the source's failure, so sound that arrived before the
        // failure is still heard to its end.
        if (auto closed = close(); !closed)
            return closed;
        if (const auto failure = clips.failure())
            return fail(*failure);
        return {};
    }

private:
    Result<> play(AudioClip clip) {
        if (!m_speaker || clip.sampleRate != m_sampleRate) {
            if (auto opened = reopen(clip.sampleRate); !opened)
                return opened;
        }
        return write(m_shaper->process(std::move(clip.samples)));
    }

    /// Engines differ in their sample rates, and one may take over from another in mid-reply.
    Result<> reopen(int sampleRate) {
        // The old shaper's remainder belongs to the old rate, so it is written and drained before
        // either is replaced.
        if (auto closed = close(); !closed)
            return closed;
        if (sampleRate < lowestSampleRate || sampleRate > highestSampleRate)
            return fail(QString("The voice made sound at %1 Hz, which cannot be played.").arg(sampleRate));
        auto speaker = m_audio.openSpeaker(sampleRate, m_played.stopToken());
        if (!speaker)
            return fail(speaker.error());
        m_speaker = std::move(*speaker);
        m_shaper.emplace(m_style, sampleRate);
        m_sampleRate = sampleRate;
        return {};
    }

    // Flushing writes what the shaper still holds back. Before the first sound there is no
    // speaker, and nothing to do.
    Result<> endSentence() { return m_speaker ? write(m_shaper->flush()) : Result<>(); }

    Result<> close() {
        if (auto ended = endSentence(); !ended || !m_speaker)
            return ended;
        // Emptying the member first makes a second close harmless, and the speaker is destroyed
        // once it has drained.
        return std::exchange(m_speaker, {})->drain();
    }

    Result<> write(SampleView samples) {
        // At 24,000 Hz this is 480 samples, or 0.02 seconds, and the last block may be shorter.
        // The lowest rate allowed gives 80; a size of zero would never use up the samples and loop
        // forever.
        const size_t blockSize = m_sampleRate / 50;
        while (!samples.empty()) {
            const SampleView block = samples.first(std::min(blockSize, samples.size()));
            if (auto written = m_speaker->write(block); !written)
                return written;
            m_played.push(
                {static_cast<double>(block.size()) / m_sampleRate, Pcm::meterLevel(Pcm::rms(block), -45, -12)});
            samples = samples.subspan(block.size());
        }
        return {};
    }

    AudioDevices& m_audio;
    const VoiceStyle& m_style;
    const StreamWriter<Playback::Block>& m_played;
    std::unique_ptr<Speaker> m_speaker;
    std::optional<VoiceShaper> m_shaper;
    int m_sampleRate = 0;
};

} // namespace

Stream<Playback::Block> Playback::start(std::shared_ptr<AudioDevices> audio, Stream<AudioClip> clips,
                                        VoiceStyle style) {
    auto [writer, played] = Stream<Block>::open();
    Async::run([audio = std::move(audio), clips = std::move(clips), style = std::move(style), writer]() mutable {
        if (const auto outcome = Player(*audio, style, writer).play(clips))
            writer.finish();
        else
            writer.fail(outcome.error());
    });
    return std::move(played);
}
