#pragma once

#include "Core/VoiceOutput.h"
#include "Mouth/FishAudioEngine.h"
#include "Mouth/KokoroEngine.h"
#include "Mouth/PiperEngine.h"
#include "Mouth/SystemVoiceEngine.h"
#include "Platform/Audio/AudioDevices.h"

#include <QTimer>

/// Speaks replies sentence by sentence, with the best engine that works: Fish Audio, Kokoro, a Piper voice, Flite.
class TTSService final : public QObject, public VoiceOutput {
    Q_OBJECT

    /// The engine that spoke last; until one has, the one that would speak now.
    OBSERVABLE_READONLY(QString, activeEngineName, setActiveEngineName)
    OBSERVABLE_READONLY(bool, isSpeaking, setSpeaking, false)
    /// The share of the sound made so far that has been played.
    OBSERVABLE_READONLY(double, playbackProgress, setPlaybackProgress, 0)
    /// How the voice sample tells the user to begin talking, "Hold Option Z"; empty where nothing would.
    OBSERVABLE(QString, talkHint, setTalkHint, "Hold Option Z")

public:
    TTSService(const AppSettings& settings, HttpClient& http, const ServiceAddresses& addresses,
               std::shared_ptr<AudioDevices> audio);
    static TTSService& shared();

    KokoroEngine& kokoro() { return m_kokoro; }
    FishAudioEngine& fish() { return m_fish; }
    PiperEngine& piper() { return m_piper; }
    /// The Piper voice that speaks as the system voice, or none.
    void setPiperVoice(std::shared_ptr<PiperVoice> voice);

    /// Looks for the neural voice, if one is chosen, and checks the cloud voice, if it is switched on.
    void prepare();

    /// The name of the engine that would speak now, or why no speaker could be opened. Nothing is heard.
    QCoro::Task<Result<QString>> probe();

    /// The engine that would speak a reply now.
    const SpeechEngine& nextEngine() { return *firstUsableEngine(VoiceStyle::from(m_settings)); }

    /// Speaks a sample with the present settings.
    void testVoice();

    QCoro::Task<Result<>> speak(Stream<QString> pieces, LevelHandler onLevel) override;
    void stop() override;
    /// Starts the Piper voice's program, when it would speak, so that it has loaded by the time the reply comes.
    void prewarm() override;

Q_SIGNALS:
    /// The Piper voice could not be loaded, so another engine spoke in its place.
    void piperVoiceBroken(const QString& reason);

private:
    QCoro::Task<> synthesizeReply(Stream<QString> pieces, VoiceStyle style, StreamWriter<AudioClip> output,
                                  std::stop_token stop);
    QCoro::Task<Result<>> synthesizeSentence(QString sentence, VoiceStyle style, StreamWriter<AudioClip> output,
                                             std::stop_token stop);
    SpeechEngine* firstUsableEngine(const VoiceStyle& style, SpeechEngine* after = nullptr);
    /// Until a reply is spoken, names the engine that would speak one.
    void followNextEngine();
    void reportProgress();
    void finishPlayback();

    /// The state of the reply that is being spoken.
    struct Utterance {
        LevelHandler onLevel;
        SpeechEngine* engine = nullptr; ///< Chosen at the first sentence, and kept until it fails.
        double scheduledSeconds = 0;
        double playedSeconds = 0;
        double peakLevel = 0; ///< Since the last report.
        double level = 0;
    };

    const AppSettings& m_settings;
    std::shared_ptr<AudioDevices> m_audio;
    FishAudioEngine m_fish;
    KokoroEngine m_kokoro;
    PiperEngine m_piper;
    SystemVoiceEngine m_system;
    Utterance m_utterance;
    bool m_hasReplied = false;
    QTimer m_progressTimer;
    StopScope m_speech;
    StopScope m_lifetime;
};
