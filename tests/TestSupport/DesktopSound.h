#pragma once

// The sound server of the virtual desktop, seen from outside the program.

#include "Platform/Audio/Pcm.h"
#include "Support/Process.h"
#include "TestSupport/Testing.h"

#include <QProcess>

namespace DesktopSound {

inline QString pactl(const QStringList& arguments) {
    const auto result = await(Process::run({.program = "pactl", .arguments = arguments}));
    EXPECT_TRUE(result && result->exitCode == 0) << arguments.join(' ');
    return result ? QString::fromUtf8(result->output).trimmed() : QString();
}

inline bool isMicrophoneOpen() {
    return pactl({"list", "source-outputs"}).contains("Velmora");
}

/// Plays the file into the microphone, to its end.
inline void say(const QString& path) {
    EXPECT_TRUE(await(Process::run({.program = "paplay", .arguments = {"--device=mouth", path}, .timeout = patience})));
}

/// Records the speaker for as long as it lives.
class SpeakerRecording {
public:
    static constexpr int sampleRate = 16'000;

    SpeakerRecording() {
        m_parec.start("parec", {"--device=speaker.monitor", "--format=s16le", "--channels=1", "--rate=16000",
                                "--latency-msec=10"});
        EXPECT_TRUE(waitUntil([this] { return m_parec.bytesAvailable() > 0; }));
    }

    ~SpeakerRecording() {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    Samples samples() {
        m_bytes += m_parec.readAllStandardOutput();
        return Pcm::decode(m_bytes);
    }

    /// Looks only at what came since it last looked: a test asks many times a second, while the recording grows.
    bool hasSound() {
        m_bytes += m_parec.readAllStandardOutput();
        const qsizetype whole = m_bytes.size() - m_bytes.size() % 2;
        if (whole > m_heard) {
            m_loudest =
                std::max(m_loudest, Pcm::peak(Pcm::decode(QByteArrayView(m_bytes).sliced(m_heard, whole - m_heard))));
            m_heard = whole;
        }
        return m_loudest > 0.005F;
    }

private:
    QProcess m_parec;
    QByteArray m_bytes;
    qsizetype m_heard = 0; ///< Of the bytes, those that `hasSound` has looked at.
    float m_loudest = 0;
};

} // namespace DesktopSound
