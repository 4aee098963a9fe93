#pragma once

#include "Platform/Audio/Pcm.h"
#include "Support/Stream.h"

#include <QList>

#include <memory>

struct SystemVoice {
    QString identifier;
    QString name;
    QString locale;
    bool isFemale = false;
    int quality = 0; ///< Higher is better.
};

/// The voices that are built in, all of them English.
class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    static std::shared_ptr<SpeechSynthesizer> shared();

    /// Loads nothing.
    virtual QList<SystemVoice> voices() const = 0;

    /// Pushes the sound of the text as it is made, until the reader cancels. It blocks, and leaves the stream open.
    virtual Result<> synthesize(const QString& text, const QString& voice, double rate,
                                const StreamWriter<AudioClip>& output) = 0;
};
