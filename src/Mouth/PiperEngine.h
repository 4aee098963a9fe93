#pragma once

#include "Mouth/SpeechEngine.h"
#include "Platform/SystemVoice/PiperVoice.h"

#include <memory>

/// The system voice once a Piper voice is there: neural, and on this machine. Flite speaks until then, when the user
/// chose one of its voices, and whenever this one fails.
class PiperEngine final : public SpeechEngine {
public:
    void setVoice(std::shared_ptr<PiperVoice> voice) { m_voice = std::move(voice); }
    const std::shared_ptr<PiperVoice>& voice() const { return m_voice; }

    /// "Piper · en_US-ljspeech-medium": which real voice speaks.
    QString displayName() const override;
    bool canSpeak(const VoiceStyle& style) const override { return m_voice && !style.systemVoice; }
    Stream<AudioClip> synthesize(const QString& sentence, const VoiceStyle& style) override;

private:
    std::shared_ptr<PiperVoice> m_voice;
};
