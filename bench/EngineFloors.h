#pragma once

// The floors that the voice's and the ears' figures are set against: each engine's own program, fed directly.

#include "Bench.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"
#include "Platform/SystemVoice/Worker/ThreadChoice.h"
#include "Support/Process.h"
#include "TestSupport/DesktopSound.h"

#include <QElapsedTimer>

#include <atomic>
#include <thread>

namespace EngineFloors {

inline QString threadsNamed(int threads) {
    return threads == 1 ? "1 thread" : QString("%1 threads").arg(threads);
}

/// Waits until the voice program, if one speaks, has used no processor time for a moment.
inline bool waitForRest(const PiperVoice* voice) {
    const auto pid = voice ? voice->processID() : std::nullopt;
    if (!pid)
        return true;
    return waitUntil(
        [process = std::to_string(*pid)] {
            const auto before = ThreadChoice::processTime(process);
            runEventLoop(300ms);
            return before && ThreadChoice::processTime(process) == before;
        },
        60s);
}

/// The voice program fed the sentence directly: the median time to its first piece of sound, once warm. It is timed
/// as Velmora's voice is: with the speaker's recording running and read, as on two cores the sound server's and the
/// recording's work takes turns from the voice's threads, which wait for each other at every step; and each sentence
/// once the program has rested.
inline double firstClip(PiperVoice& alone, const QString& sentence) {
    alone.start();
    QList<double> firsts;
    for (int run = 0; run < 1 + Bench::runs(5); ++run) {
        DesktopSound::SpeakerRecording recording;
        QElapsedTimer clock;
        clock.start();
        std::atomic<double> first = -1;
        std::jthread speaking([&] {
            EXPECT_TRUE(alone.synthesize(sentence, 1.0, {}, [&](const AudioClip&) {
                if (first < 0) {
                    first = Bench::elapsed(clock);
                    QMetaObject::invokeMethod(qApp, [] {}); // wakes the wait
                }
            }));
        });
        EXPECT_TRUE(waitUntilAnnounced(
            [&] {
                recording.hasSound();
                return first >= 0;
            },
            60s));
        speaking.join();
        if (run > 0)
            firsts.append(first);
        EXPECT_TRUE(waitForRest(&alone)); // as Velmora's voice rests before each sentence
    }
    return Bench::median(firsts);
}

struct Best {
    double time = 0;
    int threads = 0;
    bool spins = false;

    QString name() const { return QString("%1, spinning %2").arg(threadsNamed(threads), spins ? "on" : "off"); }
};

/// The voice program alone on each count of threads, spinning and not: the best of them.
inline Best bestFirstClip(const PiperVoice& voice, const QString& sentence, const QList<int>& counts) {
    std::optional<Best> best;
    for (const int threads : counts) {
        for (const bool spins : {false, true}) {
            PiperVoice alone(*PiperVoice::locate(voice.model()), voice.config(),
                             {"--threads", QString::number(threads), "--spinning", spins ? "yes" : "no"});
            const double time = firstClip(alone, sentence);
            if (!best || time < best->time)
                best = Best{time, threads, spins};
        }
    }
    return *best;
}

/// The recognizer program fed the file of raw samples directly, as the recognizer runs, in a session of its own: the
/// median milliseconds of `runs`, each after a rest of `pause` milliseconds, and what it wrote.
inline std::pair<double, QString> hearDirectly(const QString& model, const QString& raw, int runs, int pause,
                                               int threads) {
    const auto engine = WhisperEngine::locate(model);
    const QString bare = Sandbox::buildPath("benchmarks/whisper-floor");
    const bool isPrivate = !engine->arguments.isEmpty();
    QStringList arguments{"--wait"};
    if (isPrivate)
        arguments << engine->executable << engine->arguments.mid(0, 2);
    arguments << bare << model << raw << QString::number(runs) << QString::number(pause) << QString::number(threads);
    const auto run = Process::runBlocking({.program = "setsid",
                                           .arguments = arguments,
                                           .environment = {{"OMP_WAIT_POLICY", "PASSIVE"}},
                                           .timeout = 10min});
    EXPECT_TRUE(run && run->exitCode == 0);
    const QString output = run ? QString::fromUtf8(run->output).trimmed() : QString();
    return {output.section(' ', 0, 0).toDouble(), output.section(' ', 1)};
}

/// The samples as the file of raw 32-bit floats that the recognizer's floor reads.
inline QString rawSamples(const Samples& samples, const QString& name) {
    return Sandbox::write(
        name, QByteArray(reinterpret_cast<const char*>(samples.data()), qsizetype(samples.size() * sizeof(float))));
}

} // namespace EngineFloors
