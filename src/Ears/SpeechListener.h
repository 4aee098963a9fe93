#pragma once

#include "Core/SpeechListening.h"
#include "Platform/Audio/AudioDevices.h"
#include "Platform/Recognizer/SpeechRecognizer.h"
#include "Platform/Recognizer/WhisperEngine.h"
#include "Support/StopScope.h"

class HttpClient;
class ServiceAddresses;

/// Hears the user. One worker records and another decodes, so nothing is lost while the recognizer loads or lags.
/// The built-in recognizer gives the partial words; Whisper, where there is a model or a server, the final
/// transcript, and the built-in one stands in when Whisper fails. The recording exists only in memory, until the
/// transcript is known.
class SpeechListener final : public SpeechListening {
public:
    SpeechListener(std::shared_ptr<AudioDevices> audio, std::shared_ptr<SpeechRecognizer> recognizer, HttpClient& http,
                   const ServiceAddresses& addresses);
    static SpeechListener& shared();

    /// The name of the recognizer that will write the transcripts, or why nothing can be heard. It loads the model,
    /// and leaves the microphone closed.
    QCoro::Task<Result<QString>> probe();

    /// Whisper's engine for the final transcript, or none. It is started when listening is first needed and kept
    /// warm.
    void setWhisperEngine(std::shared_ptr<WhisperEngine> engine);
    const std::shared_ptr<WhisperEngine>& whisperEngine() const { return m_whisper; }

    /// Told, on the main thread, when Whisper's model could not be loaded, with the reason.
    void setOnBrokenModel(std::function<void(const QString& reason)> handler) { m_onBrokenModel = std::move(handler); }

    void start(AssistantMode mode, Callbacks callbacks) override;
    QCoro::Task<Result<QString>> finish(std::chrono::milliseconds grace) override;
    void cancel() override;

private:
    struct Hearing {
        std::stop_source microphone;
        std::stop_source decoding; ///< Ends the built-in recognizer's work once Whisper has written the transcript.
        QCoro::Task<Result<AudioClip>> recording;
        QCoro::Task<Result<QString>> transcript;
        std::function<void(const QString&)> onNotice;
    };

    /// PocketSphinx writes the transcript in Whisper's place; the user and the model's owner are told why.
    void standIn(const Failure& failure, const std::function<void(const QString&)>& onNotice);

    std::shared_ptr<AudioDevices> m_audio;
    std::shared_ptr<SpeechRecognizer> m_recognizer;
    std::shared_ptr<WhisperEngine> m_whisper;
    HttpClient& m_http;
    const ServiceAddresses& m_addresses;
    std::function<void(const QString&)> m_onBrokenModel;
    std::optional<Hearing> m_hearing;
    StopScope m_listening;
};
