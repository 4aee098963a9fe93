#pragma once

#include "Mouth/SpeechEngine.h"
#include "Platform/SystemVoice/SpeechSynthesizer.h"

/// The voice that is always there.
class SystemVoiceEngine final : public SpeechEngine {
public:
    /// Best quality first, then by name.
    static QList<SystemVoice> voices();

    /// The chosen system voice, else the one most like the neural voice that it stands in for.
    static SystemVoice voiceFor(const VoiceStyle& style);

    QString displayName() const override { return "System Voice"; }
    bool canSpeak(const VoiceStyle&) const override { return true; }
    Stream<AudioClip> synthesize(const QString& sentence, const VoiceStyle& style) override;
};
